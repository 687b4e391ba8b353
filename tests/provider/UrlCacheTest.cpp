// The URL cache as the user's: kept in the profile, filled by the pages that
// WinINet reads to their end, with the persistent cookies that responses set
// as "Cookie:" entries.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Installation.h"
#include "LoopbackServer.h"
#include "ScratchProfile.h"
#include "framework.h"
#include "wininet/Cookies.h"
#include "wininet/UrlCacheStore.h"

namespace provider_test {
namespace {

const std::string kUser = getpwuid(getuid())->pw_name;
constexpr char kFarFuture[] = "Expires=Thu, 31 Dec 2099 23:59:59 GMT";

class UrlCache : public testing::Test {
 protected:
  // A GET of `object` from the server, read to its end.
  static std::string Get(const LoopbackServer& server, const char* object, DWORD flags) {
    HINTERNET session = InternetOpenA("test", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    HINTERNET connection = InternetConnectA(session, "127.0.0.1", static_cast<INTERNET_PORT>(server.Port()), nullptr,
                                            nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    HINTERNET request = HttpOpenRequestA(connection, "GET", object, "HTTP/1.1", nullptr, nullptr, flags, 0);
    EXPECT_TRUE(HttpSendRequestA(request, nullptr, 0, nullptr, 0)) << GetLastError();
    std::string body;
    char buffer[64];
    for (DWORD read = 1; read && InternetReadFile(request, buffer, sizeof buffer, &read);) body.append(buffer, read);
    InternetCloseHandle(session);
    return body;
  }

  static std::vector<std::string> CookiesOf(const std::string& url) {
    std::vector<std::string> cookies;
    for (const winsim::CacheEntry& e : winsim::ReadUrlCache()) {
      if (e.url != url) continue;
      for (const winsim::CachedCookie& c : e.cookies) cookies.push_back(c.name + "=" + c.value);
    }
    return cookies;
  }

  testing_support::ScratchProfile m_profile;
  ScopedEnvironment m_noProxy{"http_proxy", nullptr};
};

TEST_F(UrlCache, APageReadToItsEndIsKeptUnderTheAddressItCameFromWithItsPersistentCookies) {
  LoopbackServer server([](Connection& connection) {
    static int served = 0;
    const std::string redirect =
        std::string("Location: /moved/page.html\r\nSet-Cookie: step=1; ") + kFarFuture + "\r\n";
    const std::string cookies = "Set-Cookie: sid=abc; Path=/\r\nSet-Cookie: keep=1; Max-Age=600\r\n";
    connection.Send(served++ == 0 ? HttpResponse(302, "", true, redirect)
                                  : HttpResponse(200, "arrived", true, cookies));
  });
  const std::string host = "http://127.0.0.1:" + std::to_string(server.Port());
  EXPECT_EQ(Get(server, "/start", 0), "arrived");
  const std::string root = "Cookie:" + kUser + "@127.0.0.1/";
  const std::string moved = "Cookie:" + kUser + "@127.0.0.1/moved/";
  EXPECT_EQ(winsim::UrlCacheEntries(), (std::vector<std::string>{root, moved, host + "/moved/page.html"}));
  EXPECT_EQ(CookiesOf(root), std::vector<std::string>{"step=1"})
      << "the redirect's cookie; the session cookie is not kept";
  EXPECT_EQ(CookiesOf(moved), std::vector<std::string>{"keep=1"});

  // A request that asks not to write the cache leaves it as it was.
  Get(server, "/other", INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE);
  EXPECT_EQ(winsim::UrlCacheEntries().size(), 3u);
}

struct CookieCase {
  const char* name;
  const char* url;
  std::string setCookie;
  std::vector<std::string> entries;  // the entries after it, without "Cookie:USER@"
};

class SetCookie : public UrlCache, public testing::WithParamInterface<std::vector<CookieCase>> {};

TEST_P(SetCookie, EndsInTheEntriesOfItsDomainAndPath) {
  for (const CookieCase& c : GetParam()) {
    winsim::StoreCookie(c.url, c.setCookie);
    std::vector<std::string> entries;
    for (const std::string& url : winsim::UrlCacheEntries()) entries.push_back(url.substr(url.find('@') + 1));
    EXPECT_EQ(entries, c.entries) << c.name;
  }
}

const std::string kKept = std::string("; ") + kFarFuture;

INSTANTIATE_TEST_SUITE_P(
    Cases, SetCookie,
    testing::Values(
        std::vector<CookieCase>{
            {"DefaultDomainAndPath", "http://www.a.example/x/y.php?q", "n=v" + kKept, {"www.a.example/x/"}},
            {"ParentDomainAndRoot",
             "http://www.a.example/x/y.php",
             "n=v; Domain=.A.example; Path=/" + kKept,
             {"www.a.example/x/", "a.example/"}},
            {"OtherDomainRefused",
             "http://www.a.example/",
             "n=v; Domain=b.example" + kKept,
             {"www.a.example/x/", "a.example/"}},
            {"SessionCookieNotKept", "http://c.example/", "s=1", {"www.a.example/x/", "a.example/"}},
            {"ExpiredTakesItsEntryOut", "http://www.a.example/x/z", "n=gone; Max-Age=0", {"a.example/"}},
            {"PastDateTakesItOut",
             "http://www.a.example/",
             "n=v; Domain=a.example; Expires=Wed, 21 Oct 2015 07:28:00 GMT",
             {}}},
        std::vector<CookieCase>{{"Set", "http://h.example/", "a=1" + kKept, {"h.example/"}},
                                {"AnotherJoinsTheEntry", "http://h.example/", "b=2" + kKept, {"h.example/"}},
                                {"OneOfTwoExpires", "http://h.example/", "a=; Max-Age=-1", {"h.example/"}},
                                {"NoNameNoCookie", "http://i.example/", "=x" + kKept, {"h.example/"}}}),
    [](const auto& info) { return "Sequence" + std::to_string(info.index); });

TEST_F(UrlCache, ACookieIsReplacedByTheNextOfItsNameAndKeepsItsPlace) {
  winsim::StoreCookie("http://h.example/", "a=1" + kKept);
  winsim::StoreCookie("http://h.example/", "b=2" + kKept);
  winsim::StoreCookie("http://h.example/", "a=3" + kKept);
  EXPECT_EQ(CookiesOf("Cookie:" + kUser + "@h.example/"), (std::vector<std::string>{"a=3", "b=2"}));
}

TEST(CookieDate, ReadsTheFormsServersWrite) {
  EXPECT_EQ(winsim::ParseCookieDate("Sun, 06 Nov 1994 08:49:37 GMT"), 784111777);
  EXPECT_EQ(winsim::ParseCookieDate("Sunday, 06-Nov-94 08:49:37 GMT"), 784111777);
  EXPECT_EQ(winsim::ParseCookieDate("Sun Nov  6 08:49:37 1994"), 784111777);
  EXPECT_EQ(winsim::ParseCookieDate("Thu, 31 Dec 2099 23:59:59 GMT"), 4102444799);
  EXPECT_FALSE(winsim::ParseCookieDate("tomorrow"));
  EXPECT_FALSE(winsim::ParseCookieDate("Sun, 06 Nov 1994 25:49:37 GMT"));
}

struct ProfileCase {
  const char* name;
  const char* profile;  // WINSIM_PROFILE; null: unset
  const char* xdg;      // XDG_CACHE_HOME; null: unset
  const char* expected;
};

class ProfileFolder : public testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileFolder, IsNamedByTheEnvironmentOrLiesInTheUsersXdgCacheFolder) {
  ScopedEnvironment profile("WINSIM_PROFILE", GetParam().profile);
  ScopedEnvironment xdg("XDG_CACHE_HOME", GetParam().xdg);
  ScopedEnvironment home("HOME", "/home/player");
  EXPECT_EQ(winsim::ProfileFolder(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileFolder,
    testing::Values(ProfileCase{"Named", "/tmp/p", "/var/cache", "/tmp/p"},
                    ProfileCase{"XdgCacheHome", nullptr, "/var/cache", "/var/cache/winsim/profile"},
                    ProfileCase{"RelativeXdgIsIgnored", nullptr, "cache", "/home/player/.cache/winsim/profile"},
                    ProfileCase{"HomeCache", nullptr, nullptr, "/home/player/.cache/winsim/profile"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UrlCache, IsKeptInTheProfileFolder) {
  EXPECT_TRUE(winsim::UrlCacheEntries().empty());
  ASSERT_TRUE(winsim::AddUrlCacheEntry("http://a.example/1"));
  ASSERT_TRUE(winsim::AddUrlCacheEntry("http://a.example/1")) << "already there";
  EXPECT_FALSE(winsim::AddUrlCacheEntry("http://a.example/two\nlines"));
  EXPECT_EQ(testing_support::ReadText(m_profile.path() / "url-cache.txt"),
            "winsim url cache 1\nentry\t1\thttp://a.example/1\n");
  {
    testing_support::ScratchProfile other;
    EXPECT_TRUE(winsim::UrlCacheEntries().empty()) << "another profile, another cache";
  }
  EXPECT_EQ(winsim::UrlCacheEntries(), std::vector<std::string>{"http://a.example/1"});
}

}  // namespace
}  // namespace provider_test
