// The caption's commands and the window states they lead to: minimise and
// the taskbar, zoom and unzoom, the settings menu, hide, the outside pages.
#include <gtest/gtest.h>

#include <functional>

#include "SkinnedWindowFixture.h"

using namespace skin;

namespace {

// Drives the launcher's skinned game window through scripted input and checks each caption command
// by the window state it leaves. Each test builds a list of script lines (clicks, drags, menu
// picks, dumps and shots) and runs the list once through PlayInGame. At and OnCaption place those
// lines for the rectangle the window stands at. The result is read back by label: Dump gives the
// state at a named "dump" line, Shot the screenshot at a "shot" line, and result.final the state
// at the end. kPortal is the root that the home and pay URLs below extend.
const std::string kPortal = std::string("http://") + LORVANE_PORTAL_HOST;

struct RestoreCase {
  const char* name;
  // Script lines run before the minimise; the normal cases first unzoom with the max/restore
  // button, which leaves the window at kFirstNormal.
  std::vector<std::string> setUp;
  Rect window;
  bool zoomed;
  bool byWindowMenu;  // minimised from the caption's window menu, not its button
};

void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class MinimiseAndTaskbar : public SkinnedWindowTest, public ::testing::WithParamInterface<RestoreCase> {};

// The taskbar gives the window back in the state it had, and the caption
// shows that state's button; the button then does what that state asks.
TEST_P(MinimiseAndTaskbar, GiveTheWindowBackAsItWas) {
  const RestoreCase& c = GetParam();
  std::vector<std::string> actions = c.setUp;
  // The window menu path right-clicks the caption and picks minimise from that menu.
  if (c.byWindowMenu) {
    Append(actions, {"rclick " + OnCaption(c.window), "menu #61472"});
  } else {
    actions.push_back("click " + At(kMinimise, c.window));
  }
  // The max/restore click is placed for the restored rectangle, so the toggled dump shows which
  // state the button acted on.
  Append(actions, {"dump minimised", "click " + kTaskbarButton, "dump restored", "shot restored",
                   "click " + At(kMaxRestore, c.window), "dump toggled"});
  auto result = PlayInGame(actions);
  const auto minimised = Dump(result, "minimised");
  EXPECT_EQ(Main(minimised)["minimized"], true);
  const Rect taskbar = minimised["taskbar"].at(0)["rect"].get<Rect>();
  // If the taskbar button no longer covers (60, 1060), ASSERT ends the test here rather than read
  // the restore that follows.
  ASSERT_TRUE(taskbar[0] < 60 && 60 < taskbar[2] && taskbar[1] < 1060 && 1060 < taskbar[3]) << "the taskbar moved";

  const auto restored = Dump(result, "restored");
  EXPECT_EQ(Main(restored)["minimized"], false);
  EXPECT_EQ(RectOf(restored), c.window);
  const auto shot = Shot(result, "restored");
  // Any frame of the state's image passes; a result below 0 means that image is not on the button.
  EXPECT_GE(ShownFrame(shot, kMaxRestore, c.window, c.zoomed ? 160 : 161), 0) << "the caption of the state restored";
  EXPECT_EQ(RectOf(Dump(result, "toggled")), c.zoomed ? kFirstNormal : kZoomed);
}

INSTANTIATE_TEST_SUITE_P(
    States, MinimiseAndTaskbar,
    ::testing::Values(
        RestoreCase{"ToZoomed", {}, kZoomed, true, false},
        RestoreCase{"ToNormal", {"click " + At(kMaxRestore, kZoomed)}, kFirstNormal, false, false},
        RestoreCase{"ToZoomedFromTheWindowMenu", {}, kZoomed, true, true},
        RestoreCase{"ToNormalFromTheWindowMenu", {"click " + At(kMaxRestore, kZoomed)}, kFirstNormal, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Ways to zoom and unzoom, given where the window stands.
struct ZoomWay {
  const char* name;
  // Given where the window stands, returns the script lines that toggle it, since the points to
  // click move with the window.
  std::function<std::vector<std::string>(const Rect&)> toggle;
};

void PrintTo(const ZoomWay& c, std::ostream* os) { *os << c.name; }

class ZoomAndUnzoom : public SkinnedWindowTest, public ::testing::WithParamInterface<ZoomWay> {};

// The first unzoom gives back the 1280 x 800 window that entering the game
// zoomed; later ones give back where the window stood before it was zoomed.
TEST_P(ZoomAndUnzoom, RememberTheRectangle) {
  const auto toggle = GetParam().toggle;
  // 1280 x 800 like the first unzoomed window, with its top-left corner at (100, 100).
  const Rect moved{100, 100, 1380, 900};
  std::vector<std::string> actions = toggle(kZoomed);
  // Dragging the caption from the first normal window to the matching caption point of moved
  // leaves the window at moved.
  Append(actions, {"dump first", "down " + OnCaption(kFirstNormal), "up " + OnCaption(moved)});
  // Each toggle gets the rectangle of the moment: moved before zooming, kZoomed before unzooming.
  Append(actions, toggle(moved));
  actions.push_back("dump zoomed");
  Append(actions, toggle(kZoomed));
  actions.push_back("dump unzoomed");
  auto result = PlayInGame(actions);
  const auto first = Dump(result, "first");
  EXPECT_EQ(RectOf(first), kFirstNormal);
  EXPECT_EQ(Main(first)["client"].get<Rect>(), (Rect{7, 32, 1273, 793}));
  EXPECT_EQ(RectOf(Dump(result, "zoomed")), kZoomed);
  // Back to moved, not kFirstNormal, so the rectangle is taken again at each zoom.
  EXPECT_EQ(RectOf(Dump(result, "unzoomed")), moved);
}

std::vector<std::string> WithButton(const Rect& window) { return {"click " + At(kMaxRestore, window)}; }
std::vector<std::string> WithDoubleClick(const Rect& window) { return {"dblclick " + OnCaption(window)}; }
// The window menu from the caption: Restore while zoomed, Maximize otherwise.
std::vector<std::string> WithWindowMenu(const Rect& window) {
  return {"rclick " + OnCaption(window), window == kZoomed ? "menu #61728" : "menu #61488"};
}

INSTANTIATE_TEST_SUITE_P(Ways, ZoomAndUnzoom,
                         ::testing::Values(ZoomWay{"MaximiseButton", WithButton},
                                           ZoomWay{"CaptionDoubleClick", WithDoubleClick},
                                           ZoomWay{"WindowMenu", WithWindowMenu}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MaximiseCase {
  const char* name;
  std::string openMenu;
};

void PrintTo(const MaximiseCase& c, std::ostream* os) { *os << c.name; }

class MaximiseWhileZoomed : public SkinnedWindowTest, public ::testing::WithParamInterface<MaximiseCase> {};

// Maximize while zoomed remembers the zoomed rectangle, so the next unzoom
// leaves the window over the work area, in the normal state.
TEST_P(MaximiseWhileZoomed, LeavesTheWorkAreaToUnzoomTo) {
  // The Maximize item, which zooms a normal window, is picked while the window is already zoomed;
  // the max/restore button is then clicked at its zoomed place.
  auto result = PlayInGame({GetParam().openMenu, "menu #61488", "dump maximised", "click " + At(kMaxRestore, kZoomed),
                            "dump unzoomed", "shot unzoomed"});
  EXPECT_EQ(RectOf(Dump(result, "maximised")), kZoomed);
  EXPECT_EQ(RectOf(Dump(result, "unzoomed")), kZoomed);
  // The caption has changed state: 160, the image the zoomed cases expect, is gone, and 161, the
  // normal cases' image, is shown.
  EXPECT_EQ(ShownFrame(Shot(result, "unzoomed"), kMaxRestore, kZoomed, 160), -1) << "no longer zoomed";
  EXPECT_GE(ShownFrame(Shot(result, "unzoomed"), kMaxRestore, kZoomed, 161), 0) << "no longer zoomed";
}

INSTANTIATE_TEST_SUITE_P(Menus, MaximiseWhileZoomed,
                         ::testing::Values(MaximiseCase{"FromTheCaptionsMenu", "rclick " + OnCaption(kZoomed)},
                                           MaximiseCase{"FromTheTaskbarsMenu", "rclick " + kTaskbarButton}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinnedWindowTest, TheSettingsButtonOpensTheCommandMenu) {
  const std::string settings = "click " + At(kSettings, kZoomed);
  // The button is clicked again before each pick, since choosing an item closes the menu.
  auto result = PlayInGame({settings, "dump menu", "menu #10000", "dump refreshed", settings, "menu #10001",
                            "dump cleared", settings, "menu #10002", "dump hidden"});
  const auto menu = Dump(result, "menu")["menu"];
  ASSERT_EQ(menu.size(), 3u);
  const std::vector<std::pair<int, std::string>> items{
      {10000, "刷新(F5)"}, {10001, "清理缓存"}, {10002, "老板键(F11)"}};
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(menu[i]["id"], items[i].first);
    EXPECT_EQ(menu[i]["text"], items[i].second);
    EXPECT_EQ(menu[i]["enabled"], true);
  }
  // The menu opens at the pointer, on the button.
  const Rect first = menu[0]["rect"].get<Rect>();
  // The pointer's x is the button's centre; for example, a button 40 wide standing 100 from the
  // right gives 1920 - 100 - 20 = 1800, and the menu's top-left corner must lie within 4 pixels to
  // the right of that x and below y 15.
  const int x = 1920 - kSettings.fromRight - kSettings.width / 2;
  EXPECT_TRUE(x <= first[0] && first[0] <= x + 4 && 15 <= first[1] && first[1] <= 15 + 4)
      << first[0] << "," << first[1];

  // Item 10000 refreshes browser 102 once.
  EXPECT_EQ(Browser(Dump(result, "refreshed"), 102)["refreshes"], 1);
  const auto cleared = Dump(result, "cleared");
  // Item 10001 keeps the count at 1 and the window shown, and leaves no menu open.
  EXPECT_EQ(Browser(cleared, 102)["refreshes"], 1);
  EXPECT_EQ(Main(cleared)["visible"], true);
  EXPECT_TRUE(cleared["menu"].is_null());
  const auto hidden = Dump(result, "hidden");
  EXPECT_EQ(Main(hidden)["visible"], false);
  // Item 10002 hides the window and leaves a single tray icon.
  EXPECT_EQ(hidden["tray"].size(), 1u);
}

TEST_F(SkinnedWindowTest, TheHideButtonHidesTheGameInTheTray) {
  auto result = PlayInGame({"click " + At(kHide, kZoomed), "dump hidden", "tray-click 128 left", "dump back"});
  const auto hidden = Dump(result, "hidden");
  EXPECT_EQ(Main(hidden)["visible"], false);
  ASSERT_EQ(hidden["tray"].size(), 1u);
  EXPECT_EQ(hidden["tray"][0]["id"], 128);
  EXPECT_EQ(hidden["tray"][0]["tip"], "Duskmere");
  EXPECT_TRUE(hidden["taskbar"].empty());
  const auto back = Dump(result, "back");
  EXPECT_EQ(Main(back)["visible"], true);
  EXPECT_EQ(RectOf(back), kZoomed);
  EXPECT_TRUE(back["tray"].empty());
}

struct PageCase {
  const char* name;
  Place button;
  std::string server;  // the server parameter of the game URL
  std::string url;
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class CaptionPage : public SkinnedWindowTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(CaptionPage, OpensInTheDefaultBrowser) {
  // The server value reaches the game URL; of the three pages, only the pay page takes it up, as
  // sid.
  auto result = PlayInGame({"click " + At(GetParam().button, kZoomed)}, GetParam().server);
  ASSERT_EQ(result.final["shell"].size(), 1u);
  const auto& call = result.final["shell"][0];
  // The page goes to the system's default handler: no owner window, the open verb, the URL as the
  // file, and no parameters or directory.
  EXPECT_EQ(call["owner"], nullptr);
  EXPECT_EQ(call["verb"], "open");
  EXPECT_EQ(call["file"], GetParam().url);
  EXPECT_EQ(call["parameters"], "");
  EXPECT_EQ(call["directory"], "");
  EXPECT_EQ(call["show"], 1);
  EXPECT_EQ(Main(result.final)["visible"], true) << "the game stays as it was";
  EXPECT_EQ(RectOf(result.final), kZoomed);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CaptionPage,
    ::testing::Values(PageCase{"Home", kHome, "s12", kPortal + "/quom"},
                      PageCase{"Forum", kForum, "s12",
                               std::string("http://") + LORVANE_FORUM_HOST + "/forum.php?gid=300"},
                      PageCase{"PayForServer12", kPay, "s12", kPortal + "/action/redirect_pay.php?gid=1035&sid=12"},
                      PageCase{"PayForServer345", kPay, "x345", kPortal + "/action/redirect_pay.php?gid=1035&sid=345"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
