// "清理缓存" from the game window's command menu against the user's URL
// cache as the browsers fill it, in a session of the launcher running in
// this process with its pages from the local game portal.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include "PortalProcess.h"
#include "ProgramRun.h"
#include "ScratchProfile.h"
#include "desktop/Desktop.h"
#include "framework.h"
#include "launcher/LorvaneApp.h"
#include "launcher/LorvaneDlg.h"
#include "win32/Window.h"

namespace {

const std::string kPortal = std::string("http://") + LORVANE_PORTAL_HOST;

std::map<std::string, nlohmann::json> g_caches;

void PlaySession(const std::vector<std::string>& script) {
  winsim::ResetDesktop();
  winsim::ResetWindowManager();
  winsim::RegisterScriptAction("command-menu", [](const std::vector<std::string>&) {
    theApp.m_pMainDlg->ShowCommandMenu();
    return true;
  });
  winsim::RegisterScriptAction("cache", [](const std::vector<std::string>& args) {
    g_caches[args.at(0)] = winsim::DumpState(std::nullopt)["url_cache"];
    return true;
  });
  winsim::SetInputExhaustedHandler([] { throw std::runtime_error("the script ran out"); });
  winsim::SetScriptLines(script);
  static char commandLine[] = "";
  theApp.SetCurrentHandles(GetModuleHandleA(nullptr), commandLine, SW_SHOWDEFAULT);
  EXPECT_FALSE(theApp.InitInstance());
  theApp.ExitInstance();
}

}  // namespace

TEST(ClearCacheSession, KeepsOnlyEntriesWithLowerCaseCookieOfWhatTheBrowsersCached) {
  testing_support::PortalProcess portal;
  testing_support::ScratchDir dir;
  testing_support::ScratchProfile profile;
  setenv("WINSIM_HOSTS", (std::string(LORVANE_PORTAL_HOST) + "=127.0.0.1").c_str(), 1);
  setenv("WINSIM_HTTP_PORT", std::to_string(portal.Port()).c_str(), 1);
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  PlaySession({"cache-add " + kPortal + "/quom/cookie/terms.html", "browse 132 " + kPortal + "/quom/wd/go.php?server_id=s12",
               "cache before", "command-menu", "menu 清理缓存", "cache cleared", "cache-add " + kPortal + "/new.css",
               "command-menu", "menu 清理缓存", "cache again", "key F11", "tray-click 128 right", "menu 关闭"});
  ASSERT_EQ(chdir(cwd), 0);
  unsetenv("WINSIM_HOSTS");
  unsetenv("WINSIM_HTTP_PORT");

  // The start page and the game page with their persistent cookies, in the
  // order they came; the platform lists cookies as "Cookie:" entries.
  const std::string cookies = std::string("Cookie:") + getpwuid(getuid())->pw_name + "@" + LORVANE_PORTAL_HOST;
  const std::string kept = kPortal + "/quom/cookie/terms.html";
  EXPECT_EQ(g_caches.at("before"),
            nlohmann::json({cookies + "/", kPortal + "/quom/wd/index.html", kept, cookies + "/clientex/",
                            kPortal + "/clientex/bin/index.php?uid=demo&server_id=s12&sign=7d1c0a"}));
  // "Cookie:" is not "cookie": the cookies go with the pages.
  EXPECT_EQ(g_caches.at("cleared"), nlohmann::json({kept}));
  EXPECT_EQ(g_caches.at("again"), nlohmann::json({kept})) << "the second run deletes what came in between";
  EXPECT_EQ(winsim::UrlCacheEntries(), std::vector<std::string>{kept}) << "the profile keeps what is left";
  EXPECT_TRUE(std::filesystem::exists(profile.path() / "url-cache.txt"));
}
