// The player's path through the launcher: the frame with the panel, a server
// chosen on the start page, the game window, the boss key and the tray.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <filesystem>

#include "GameFixture.h"
#include "PngImage.h"

using testing_support::ProgramRun;

namespace {

// Where the frame and the panel stand on the 1920 x 1040 work area, and the
// centres of the panel's controls on the screen.
constexpr int kPanelLeft = 116;
// The panel's top edge lies 47 pixels above the screen's.
constexpr int kPanelTop = -47;
// Turns a point in panel coordinates into the "x y" screen pair the script commands take; for
// example At(10, 60) is "126 13".
std::string At(int panelX, int panelY) {
  return std::to_string(kPanelLeft + panelX) + " " + std::to_string(kPanelTop + panelY);
}
// Centres of the 26 x 26 close and minimise buttons (13 is half of 26), and a point in the panel's
// browser away from the buttons.
const std::string kClose = At(1150 + 13, 297 + 13);
const std::string kMinimise = At(1122 + 13, 297 + 13);
const std::string kBrowserBlank = At(575 + 300, 385 + 300);

// The main window's title once server 12's game is shown, and its title while it is still the
// frame.
const char kTitle12[] = "Fenlow 《Duskmere》 双线12服";
const char kFrameTitle[] = "Fenlow游戏-Duskmere登陆器";
const std::string kPortal = std::string("http://") + LORVANE_PORTAL_HOST;

// Parses the JSON that the script command "dump NAME" wrote into the run's output directory.
nlohmann::json Dump(const testing_support::ProgramResult& r, const std::string& name) {
  return nlohmann::json::parse(testing_support::ReadText(r.out / (name + ".json")));
}

// The boss key registration: id 1001, virtual key 0x7A (F11), no modifiers.
bool HasHotKey(const nlohmann::json& dump) {
  for (const auto& k : dump["hotkeys"]) {
    if (k["id"] == 1001 && k["vk"] == 0x7A && k["modifiers"] == 0) return true;
  }
  return false;
}

}  // namespace

// One run covers the whole path, with a dump and a screenshot after each stage: frame, game for
// server 12, hidden by F11, restored by a left click on the tray icon, then F11 again and "关闭"
// from the tray menu.
TEST_F(GameTest, PlayerPathFromServerListToGameToTrayAndBack) {
  ProgramRun run;
  run.script = {"shot 01-frame",        "dump frame",       "browse 132 " + GameUrl("s12"), "shot 02-game",
                "dump game",            "key F11",          "key F11",                      "shot 03-tray",
                "dump tray",            "tray-click 128 left", "shot 04-restored",          "dump restored",
                "key F11",              "tray-click 128 right", "menu 关闭"};
  // The run must end with exit code 0 through the tray menu.
  auto result = Play(run);
  ASSERT_EQ(result.exitCode, 0);

  auto frame = Dump(result, "frame");
  EXPECT_EQ(Main(frame)["visible"], true);
  EXPECT_EQ(Panel(frame)["visible"], true);
  EXPECT_EQ(Browser(frame, 132)["url"], std::string("http://") + LORVANE_PORTAL_HOST + "/quom/wd/index.html");
  EXPECT_EQ(Browser(frame, 132)["silent"], true);
  EXPECT_EQ(Browser(frame, 102)["silent"], false);

  auto game = Dump(result, "game");
  EXPECT_EQ(Main(game)["title"], kTitle12);
  // The game window fills the default 1920 x 1040 work area.
  EXPECT_EQ(Main(game)["rect"], nlohmann::json::array({0, 0, 1920, 1040}));
  // 0x80000 is WS_EX_LAYERED: the skinned frame is layered, and the game window must not be.
  EXPECT_EQ(Main(game)["exstyle"].get<unsigned>() & 0x80000u, 0u) << "no longer layered";
  EXPECT_EQ(Panel(game)["visible"], false);
  EXPECT_EQ(Browser(game, 102)["navigations"], nlohmann::json::array({GameUrl("s12")}));
  // Handing over the game stops the panel's browser once.
  EXPECT_EQ(Browser(game, 132)["stops"], 1);
  EXPECT_TRUE(HasHotKey(game));
  EXPECT_EQ(game["taskbar"].size(), 1u);

  auto tray = Dump(result, "tray");
  EXPECT_EQ(Main(tray)["visible"], false);
  ASSERT_EQ(tray["tray"].size(), 1u) << "pressing the boss key again changes nothing";
  EXPECT_EQ(tray["tray"][0]["id"], 128);
  EXPECT_EQ(tray["tray"][0]["tip"], "Duskmere");
  // The tray icon reports through callback message 12345.
  EXPECT_EQ(tray["tray"][0]["callback"], 12345);
  EXPECT_TRUE(tray["taskbar"].empty());

  auto restored = Dump(result, "restored");
  EXPECT_EQ(Main(restored)["visible"], true);
  EXPECT_TRUE(restored["tray"].empty());

  EXPECT_TRUE(result.final["tray"].empty()) << "no tray icon is left after the launcher closed";
  EXPECT_TRUE(result.final["messageboxes"].empty()) << "the tray menu closes without asking";

  // Hidden in the tray, the game leaves the desktop showing where it was.
  const testing_support::PngImage hidden(result.out / "03-tray.png");
  // At the window's centre, the hidden screenshot shows the desktop colour 0x808000, and the
  // restored one does not.
  EXPECT_EQ(hidden.Rgb(960, 500), 0x808000u);
  const testing_support::PngImage shown(result.out / "04-restored.png");
  EXPECT_NE(shown.Rgb(960, 500), 0x808000u);

  // The session's screenshots stay for people to look at.
  std::filesystem::create_directories(LORVANE_SESSION_OUT);
  // Each screenshot is checked to be non-empty before it is copied to LORVANE_SESSION_OUT.
  for (const char* shot : {"01-frame", "02-game", "03-tray", "04-restored"}) {
    std::filesystem::path png = result.out / (std::string(shot) + ".png");
    ASSERT_FALSE(testing_support::PngImage(png).empty()) << shot;
    testing_support::CopyFile(png, std::filesystem::path(LORVANE_SESSION_OUT) / png.filename());
  }
}

struct ServerCase {
  const char* name;
  std::string url;
  const char* title;
};

class ServerNumber : public GameTest, public ::testing::WithParamInterface<ServerCase> {};

// The server number is read from the character after "server_id=". In the cases below, "s15" gives
// 15 and "15" gives 5. "s15" as the last parameter, or no key at all, gives 0.
TEST_P(ServerNumber, IsReadFromOneCharacterAfterTheKey) {
  ProgramRun run;
  run.script = {"browse 132 " + GetParam().url, "dump game"};
  auto result = Play(run);
  EXPECT_EQ(Main(Dump(result, "game"))["title"], GetParam().title);
}

// The game page with its '?', the marker that starts a hand-over.
const std::string kGamePage = std::string("http://") + LORVANE_PORTAL_HOST + "/clientex/bin/index.php?";

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerNumber,
    ::testing::Values(ServerCase{"LetterBeforeDigits", kGamePage + "uid=d&server_id=s15&sign=x", "Fenlow 《Duskmere》 双线15服"},
                      ServerCase{"DigitsRightAfterTheKey", kGamePage + "uid=d&server_id=15&sign=x", "Fenlow 《Duskmere》 双线5服"},
                      ServerCase{"KeyIsTheLastParameter", kGamePage + "uid=d&sign=x&server_id=s15", "Fenlow 《Duskmere》 双线0服"},
                      ServerCase{"NoKey", kGamePage + "uid=d&sign=x", "Fenlow 《Duskmere》 双线0服"}),
    [](const auto& info) { return std::string(info.param.name); });

// The marker is case-sensitive: /ClientEx/ stays in the panel. After the first hand-over, a second
// game URL only stops the panel again (stops 2); the game browser is not navigated and the title
// stays that of server 12.
TEST_F(GameTest, TheHandOverHappensOnceAndOnlyForTheExactMarker) {
  std::string otherCase = std::string("http://") + LORVANE_PORTAL_HOST + "/ClientEx/bin/index.php?uid=d&server_id=s15";
  ProgramRun run;
  run.script = {"browse 132 " + otherCase, "dump other-case", "browse 132 " + GameUrl("s12"),
                "browse 132 " + GameUrl("s15"), "dump twice"};
  auto result = Play(run);
  auto before = Dump(result, "other-case");
  EXPECT_EQ(Panel(before)["visible"], true);
  EXPECT_TRUE(Browser(before, 102)["navigations"].empty());
  auto after = Dump(result, "twice");
  EXPECT_EQ(Main(after)["title"], kTitle12);
  EXPECT_EQ(Browser(after, 102)["navigations"], nlohmann::json::array({GameUrl("s12")}));
  EXPECT_EQ(Browser(after, 132)["stops"], 2);
}

// Without the '?' the URL is no game: the page loads in the panel, nothing is stopped and the
// frame stays layered.
TEST_F(GameTest, TheGamePageWithoutTheMarkersQuestionMarkIsNotAGame) {
  ProgramRun run;
  run.script = {"browse 132 " + kPortal + "/clientex/bin/index.php", "dump after"};
  auto result = Play(run);
  auto after = Dump(result, "after");
  EXPECT_EQ(Browser(after, 132)["url"], kPortal + "/clientex/bin/index.php") << "the page opened in the panel";
  EXPECT_EQ(Panel(after)["visible"], true);
  EXPECT_EQ(Main(after)["title"], std::string(kFrameTitle));
  EXPECT_NE(Main(after)["exstyle"].get<unsigned>() & 0x80000u, 0u) << "still the layered frame";
  EXPECT_TRUE(Browser(after, 102)["navigations"].empty());
  EXPECT_EQ(Browser(after, 132)["stops"], 0);
}

struct WorkAreaCase {
  const char* name;
  const char* workArea;  // left,top,right,bottom
  std::vector<int> rect;
};

class GameOnAWorkArea : public GameTest, public ::testing::WithParamInterface<WorkAreaCase> {};

// WINSIM_WORKAREA is "left,top,right,bottom". The game window's rect must equal it even when the
// work area does not start at 0,0.
TEST_P(GameOnAWorkArea, CoversExactlyTheWorkArea) {
  ProgramRun run;
  run.env["WINSIM_WORKAREA"] = GetParam().workArea;
  run.script = {"browse 132 " + GameUrl("s12"), "dump game"};
  auto result = Play(run);
  EXPECT_EQ(Main(Dump(result, "game"))["rect"].get<std::vector<int>>(), GetParam().rect);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameOnAWorkArea,
    ::testing::Values(WorkAreaCase{"TaskbarAtTheTop", "0,40,1920,1080", {0, 40, 1920, 1080}},
                      WorkAreaCase{"TaskbarAtTheLeft", "64,0,1920,1080", {64, 0, 1920, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

// Dragging from 300,300 by (50, 20) and then (100, 40) moves the frame exactly that far. At each
// dump, including the one before release, the panel's rect is the frame's moved 3 pixels right.
TEST_F(GameTest, DraggingTheFrameMovesThePanelWithItAtEveryStep) {
  ProgramRun run;
  run.script = {"dump start", "down 300 300", "move 350 320", "dump middle", "move 400 340", "up 400 340", "dump end"};
  auto result = Play(run);
  auto rectOf = [](const nlohmann::json& w) { return w["rect"].get<std::vector<int>>(); };
  auto start = Dump(result, "start");
  std::vector<int> main0 = rectOf(Main(start));
  for (auto [name, dx, dy] : {std::tuple{"middle", 50, 20}, std::tuple{"end", 100, 40}}) {
    auto dump = Dump(result, name);
    std::vector<int> main = rectOf(Main(dump));
    std::vector<int> panel = rectOf(Panel(dump));
    EXPECT_EQ(main, (std::vector<int>{main0[0] + dx, main0[1] + dy, main0[2] + dx, main0[3] + dy})) << name;
    EXPECT_EQ(panel, (std::vector<int>{main[0] + 3, main[1], main[2] + 3, main[3]})) << name;
  }
}

struct ButtonCase {
  const char* name;
  std::string click;
  std::string shellFile;  // empty: no link opened
  int exitCode;
};

class PanelButton : public GameTest, public ::testing::WithParamInterface<ButtonCase> {};

// Close ends with exit code 0 and no shell call. Each link button makes exactly one "open" call
// with its URL, empty parameters and show 1 (SW_SHOWNORMAL), leaves the main window visible and
// ends with code 3.
TEST_P(PanelButton, DoesItsJob) {
  ProgramRun run;
  run.script = {"click " + GetParam().click};
  auto result = Play(run);
  EXPECT_EQ(result.exitCode, GetParam().exitCode);
  EXPECT_TRUE(result.final["messageboxes"].empty());
  if (GetParam().shellFile.empty()) {
    EXPECT_TRUE(result.final["shell"].empty());
    return;
  }
  ASSERT_EQ(result.final["shell"].size(), 1u);
  const auto& call = result.final["shell"][0];
  EXPECT_EQ(call["verb"], "open");
  EXPECT_EQ(call["file"], GetParam().shellFile);
  EXPECT_EQ(call["parameters"], "");
  EXPECT_EQ(call["show"], 1);
  EXPECT_EQ(Main(result.final)["visible"], true) << "a link leaves the launcher as it was";
}

// Link buttons are 105 x 37, so their centres are 52 and 18 pixels into them.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PanelButton,
    ::testing::Values(ButtonCase{"CloseEndsTheLauncher", kClose, "", 0},
                      ButtonCase{"Home", At(562 + 52, 335 + 18), kPortal + "/quom", 3},
                      ButtonCase{"Pay", At(668 + 52, 335 + 18), kPortal + "/action/redirect_pay.php?gid=1035", 3},
                      ButtonCase{"Service", At(964 + 52, 335 + 18), kPortal + "/action/redirect_kf.php?gid=1035", 3},
                      ButtonCase{"Forum", At(1073 + 52, 335 + 18),
                                 std::string("http://") + LORVANE_FORUM_HOST + "/forum.php?gid=300", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// One panel button: its two PNG resource ids and its place in panel coordinates.
struct ButtonArt {
  int normal, hot;  // PNG resources
  int left, top, width, height;  // in the panel
  std::string Centre() const { return At(left + width / 2, top + height / 2); }
};

// In order: close, minimise, service, forum, home and pay, at the panel positions the ButtonCase
// clicks use.
const ButtonArt kButtonArt[] = {
    {168, 169, 1150, 297, 26, 26}, {171, 172, 1122, 297, 26, 26}, {174, 175, 964, 335, 105, 37},
    {177, 178, 1073, 335, 105, 37}, {183, 184, 562, 335, 105, 37}, {180, 181, 668, 335, 105, 37},
};

testing_support::PngImage Art(int id) {
  return testing_support::PngImage(std::string(LORVANE_RESOURCES "/") + std::to_string(id) + ".png");
}

// Compares the screen at the button's place with the art image from its top-left corner, over the
// button's size.
bool Shows(const testing_support::PngImage& screen, const ButtonArt& b, int image) {
  const int x = kPanelLeft + b.left, y = kPanelTop + b.top;
  return screen.SameArea(x, y, x + b.width, y + b.height, Art(image), 0, 0);
}

// Each button shows its normal image until the pointer is over it, then its
// hot image, and its normal image again once the pointer has moved on.
TEST_F(GameTest, PanelButtonsShowTheirArtworkAtRestAndUnderThePointer) {
  ProgramRun run;
  run.script = {"shot rest"};
  // The pointer moves from button to button, with one screenshot while it is over each.
  for (const ButtonArt& b : kButtonArt) {
    run.script.push_back("move " + b.Centre());
    run.script.push_back("shot over-" + std::to_string(b.normal));
  }
  auto result = Play(run);
  const testing_support::PngImage rest(result.out / "rest.png");
  for (const ButtonArt& b : kButtonArt) {
    // If a button's normal and hot art were equal, the hover check would prove nothing, so the
    // test stops there.
    ASSERT_FALSE(Art(b.normal).SameArea(0, 0, b.width, b.height, Art(b.hot), 0, 0)) << b.normal << " and " << b.hot;
    EXPECT_TRUE(Shows(rest, b, b.normal)) << "at rest: image " << b.normal;
    const testing_support::PngImage over(result.out / ("over-" + std::to_string(b.normal) + ".png"));
    for (const ButtonArt& other : kButtonArt) {
      // Only the button under the pointer shows its hot art. Every other button, including the one
      // the pointer just left, shows its normal art.
      const int expected = &other == &b ? other.hot : other.normal;
      EXPECT_TRUE(Shows(over, other, expected)) << "pointer over the button of " << b.normal << ": image " << expected;
    }
  }
}

// The first run only finds the taskbar button's place. The second minimises, clicks that button to
// restore, then clicks it again while the window is active to minimise it.
TEST_F(GameTest, MinimiseTakesFrameAndPanelAwayAndTheTaskbarBringsThemBack) {
  ProgramRun run;
  run.script = {"dump start", "click " + kMinimise, "dump minimised"};
  auto first = Play(run);
  auto minimised = Dump(first, "minimised");
  EXPECT_EQ(Main(minimised)["minimized"], true);
  EXPECT_EQ(Panel(minimised)["visible"], false);
  const auto& button = minimised["taskbar"].at(0)["rect"];
  std::string taskbar = std::to_string((button[0].get<int>() + button[2].get<int>()) / 2) + " " +
                        std::to_string((button[1].get<int>() + button[3].get<int>()) / 2);
  run.script = {"click " + kMinimise, "click " + taskbar, "dump restored", "click " + taskbar, "dump again"};
  auto second = Play(run);
  auto restored = Dump(second, "restored");
  EXPECT_EQ(Main(restored)["minimized"], false);
  EXPECT_EQ(Main(restored)["visible"], true);
  EXPECT_EQ(Panel(restored)["visible"], true);
  // Restoring puts frame and panel back at their starting rects.
  EXPECT_EQ(Panel(restored)["rect"], Panel(Dump(first, "start"))["rect"]);
  EXPECT_EQ(Main(restored)["rect"], Main(Dump(first, "start"))["rect"]);
  // The button of the active window minimises it.
  EXPECT_EQ(Main(Dump(second, "again"))["minimized"], true);
}

// Enter in the panel's browser must leave the launcher open, while Escape ends it with exit code
// 0.
TEST_F(GameTest, EnterInThePanelDoesNothingEscapeEndsTheLauncher) {
  ProgramRun run;
  run.script = {"click " + kBrowserBlank, "key ENTER", "dump after-enter", "key ESC"};
  auto result = Play(run);
  EXPECT_EQ(Main(Dump(result, "after-enter"))["visible"], true);
  EXPECT_EQ(result.exitCode, 0);
}

// Before a game is chosen, F5 refreshes neither browser; afterwards it refreshes the game browser
// once.
TEST_F(GameTest, F5RefreshesTheGameOnlyOnceAGameIsChosen) {
  ProgramRun run;
  run.script = {"key F5", "dump before", "browse 132 " + GameUrl("s12"), "key F5", "dump after"};
  auto result = Play(run);
  auto before = Dump(result, "before");
  EXPECT_EQ(Browser(before, 102)["refreshes"], 0);
  EXPECT_EQ(Browser(before, 132)["refreshes"], 0);
  EXPECT_EQ(Browser(Dump(result, "after"), 102)["refreshes"], 1);
}

// The right click shows no context menu, and the panel's host flags are 12. The external object
// answers "Wibble" for "xxyyzz" in both browsers, but not for "XXYYZZ".
TEST_F(GameTest, BrowsersShowNoContextMenuAndPagesReadTheExternalObject) {
  ProgramRun run;
  run.script = {"rclick " + kBrowserBlank, "external 132 xxyyzz", "external 132 XXYYZZ", "external 102 xxyabc"};
  auto result = Play(run);
  auto panel = Browser(result.final, 132);
  EXPECT_EQ(panel["context_menus_shown"], 0);
  EXPECT_EQ(panel["host_flags"], 12);
  ASSERT_EQ(panel["external"].size(), 2u);
  EXPECT_EQ(panel["external"][0]["result"], "Wibble");
  EXPECT_NE(panel["external"][1]["result"], "Wibble");
  EXPECT_EQ(Browser(result.final, 102)["external"][0]["result"], "Wibble");
}

// The portal redirects go.php to the signed game URL, and the hand-over navigates the game browser
// to that URL, not to the link.
TEST_F(GameTest, AServerLinkThatTheServerRedirectsHandsOverTheGameItLeadsTo) {
  ProgramRun run;
  run.script = {"browse 132 " + kPortal + "/quom/wd/go.php?server_id=s15", "dump game"};
  auto game = Dump(Play(run), "game");
  EXPECT_EQ(Main(game)["title"], "Fenlow 《Duskmere》 双线15服");
  EXPECT_EQ(Panel(game)["visible"], false);
  EXPECT_EQ(Browser(game, 102)["navigations"],
            nlohmann::json::array({kPortal + "/clientex/bin/index.php?uid=demo&server_id=s15&sign=93ab51"}));
  EXPECT_EQ(Browser(game, 132)["stops"], 1);
}

// frames.html has two frames. The second browse loads a relative game URL into a frame of the
// page, which must hand over while the page's own URL stays.
TEST_F(GameTest, AGameLoadedIntoAFrameOfThePageHandsOver) {
  const std::string game = kPortal + "/clientex/bin/index.php?uid=demo&server_id=s3&sign=0f42e8";
  ProgramRun run;
  run.script = {"browse 132 " + kPortal + "/quom/wd/frames.html", "dump framed",
                "browse 132 2 ../../clientex/bin/index.php?uid=demo&server_id=s3&sign=0f42e8", "dump game"};
  auto result = Play(run);
  auto framed = Dump(result, "framed");
  EXPECT_EQ(Panel(framed)["visible"], true) << "no frame holds a game yet";
  EXPECT_EQ(Browser(framed, 132)["frames"].size(), 2u);
  EXPECT_EQ(Main(framed)["title"], std::string(kFrameTitle));
  auto after = Dump(result, "game");
  EXPECT_EQ(Main(after)["title"], "Fenlow 《Duskmere》 双线3服");
  EXPECT_EQ(Panel(after)["visible"], false);
  EXPECT_EQ(Browser(after, 102)["navigations"], nlohmann::json::array({game}));
  EXPECT_EQ(Browser(after, 132)["url"], kPortal + "/quom/wd/frames.html") << "the page itself stayed";
  EXPECT_EQ(Browser(after, 132)["stops"], 1);
}

// The pages the browsers load and the persistent cookies they set go into
// the user's URL cache, which the next run finds in the profile.
TEST_F(GameTest, TheBrowsersFillTheUrlCacheOfTheProfileThatOutlivesTheRun) {
  // Cookie entries are named "Cookie:" plus the user's login name, "@" and the portal host.
  const std::string cookies = std::string("Cookie:") + getpwuid(getuid())->pw_name + "@" + LORVANE_PORTAL_HOST;
  // Entries are listed in order of arrival: the start page's cookie and page, the entry the script
  // added, then the game's cookie and page.
  const nlohmann::json expected = {cookies + "/", kPortal + "/quom/wd/index.html", "http://elsewhere.example/a.png",
                                   cookies + "/clientex/", GameUrl("s12")};
  ProgramRun run;
  run.script = {"cache-add http://elsewhere.example/a.png", "browse 132 " + GameUrl("s12")};
  auto first = Play(run);
  EXPECT_EQ(first.final["url_cache"], expected);
  // The profile lies in the fixture's directory, so the second run finds it.
  EXPECT_TRUE(std::filesystem::is_directory(m_dir / "profile"));

  run.script = {"dump start"};
  // The second run loads the start page again, and its entries keep their earlier places instead
  // of being appended.
  EXPECT_EQ(Dump(Play(run), "start")["url_cache"], expected) << "the start page's entries keep their places";
}

// "清理缓存" from the settings button of the game window's caption, against
// the cache the browsers filled: what is left is what holds the lower-case
// "cookie", in this run's dumps and in the profile that the next run reads.
TEST_F(GameTest, ClearingTheCacheFromTheCommandMenuKeepsOnlyLowerCaseCookieEntries) {
  const std::string cookies = std::string("Cookie:") + getpwuid(getuid())->pw_name + "@" + LORVANE_PORTAL_HOST;
  const std::string kept = kPortal + "/quom/cookie/terms.html";
  // The game window is maximised by then, so its settings button stands at a fixed screen point.
  const std::string settings = "click 1770 10";  // the caption's settings button on the maximised window
  ProgramRun run;
  run.script = {"cache-add " + kept, "browse 132 " + kPortal + "/quom/wd/go.php?server_id=s12", "dump before",
                settings, "dump menu", "menu 清理缓存", "dump cleared",
                "cache-add " + kPortal + "/new.css", settings, "menu 清理缓存", "dump again"};
  auto result = Play(run);
  EXPECT_EQ(Dump(result, "before")["url_cache"],
            nlohmann::json({cookies + "/", kPortal + "/quom/wd/index.html", kept, cookies + "/clientex/",
                            kPortal + "/clientex/bin/index.php?uid=demo&server_id=s12&sign=7d1c0a"}));
  ASSERT_EQ(Dump(result, "menu")["menu"].size(), 3u);
  // "Cookie:" is not "cookie": the cookies go with the pages.
  EXPECT_EQ(Dump(result, "cleared")["url_cache"], nlohmann::json({kept}));
  // An entry added between the two clears is deleted by the second.
  EXPECT_EQ(Dump(result, "again")["url_cache"], nlohmann::json({kept})) << "what came in between goes too";

  run.script = {"dump next"};
  // The next run starts from the one kept entry, then appends the start page's cookie and page.
  EXPECT_EQ(Dump(Play(run), "next")["url_cache"],
            nlohmann::json({kept, cookies + "/", kPortal + "/quom/wd/index.html"}))
      << "the next run starts from what was left, then loads its start page";
}
