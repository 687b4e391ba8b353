// The window menu of the skinned game window: from the icon and from a right
// click on the caption, never from a button or a border; Move and Size
// chosen from it run the keyboard loops.
#include <gtest/gtest.h>

#include "SkinnedWindowFixture.h"

using namespace skin;

namespace {

// Clicking restore on the zoomed window leaves the game at the 1280 x 800 size kFirstNormal.
const std::string kUnzoom = "click " + At(kMaxRestore, kZoomed);

// One place to click and whether a menu should open there; setUp runs first, so a case can start
// from the normal window.
struct WhereCase {
  const char* name;
  std::vector<std::string> setUp;
  std::string action;
  int x, y;  // where the menu opens; -1: no menu
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const WhereCase& c, std::ostream* os) { *os << c.name; }

class WindowMenu : public SkinnedWindowTest, public ::testing::WithParamInterface<WhereCase> {};

TEST_P(WindowMenu, OpensOnlyFromTheIconAndTheCaption) {
  const WhereCase& c = GetParam();
  std::vector<std::string> actions = c.setUp;
  Append(actions, {c.action, "dump after"});
  // Only when a menu is expected does the script close it, and only after the dump has recorded it
  // open.
  if (c.x >= 0) actions.push_back("menu-cancel");
  auto result = PlayInGame(actions);
  const auto menu = Dump(result, "after")["menu"];
  if (c.x < 0) {
    // Printing the menu shows what opened where nothing should have.
    EXPECT_TRUE(menu.is_null()) << menu;
    return;
  }
  ASSERT_FALSE(menu.is_null());
  std::vector<int> ids;
  for (const auto& item : menu) ids.push_back(item["id"]);
  // Every opening place must give the same seven entries in the same order, zoomed or normal.
  EXPECT_EQ(ids, (std::vector<int>{0xF120, 0xF010, 0xF000, 0xF020, 0xF030, 0, 0xF060}));
  const Rect first = menu[0]["rect"].get<Rect>();
  // The first item's top-left corner must lie at most 4 pixels right of and below the click; for
  // the icon click at (14, 12) it must fall in 14..18 by 12..16.
  EXPECT_TRUE(c.x <= first[0] && first[0] <= c.x + 4 && c.y <= first[1] && first[1] <= c.y + 4)
      << "opens at the pointer: " << first[0] << "," << first[1];
}

// The set-up for the cases that start from the normal window.
const std::vector<std::string> kNormal{kUnzoom};

// Only the icon click at (14, 12) and right clicks on the caption expect a menu; a left click on
// the caption, a right click on the icon, the buttons and every border expect none.
INSTANTIATE_TEST_SUITE_P(
    Places, WindowMenu,
    ::testing::Values(WhereCase{"IconClick", {}, "click 14 12", 14, 12},
                      WhereCase{"CaptionRightClick", {}, "rclick 600 16", 600, 16},
                      WhereCase{"CaptionRightClickWhileNormal", kNormal, "rclick 800 20", 800, 20},
                      WhereCase{"IconRightClick", {}, "rclick 14 12", -1, -1},
                      WhereCase{"CaptionLeftClick", {}, "click 600 16", -1, -1},
                      WhereCase{"RightClickOnAButton", {}, "rclick " + At(kMinimise, kZoomed), -1, -1},
                      WhereCase{"RightClickOnAButtonWhileNormal", kNormal, "rclick " + At(kHome, kFirstNormal), -1, -1},
                      WhereCase{"RightClickOnTheLeftBorder", kNormal, "rclick 3 400", -1, -1},
                      WhereCase{"RightClickOnTheRightBorder", kNormal, "rclick 1277 400", -1, -1},
                      WhereCase{"RightClickOnTheBottomBorder", kNormal, "rclick 600 797", -1, -1},
                      WhereCase{"RightClickOnTheTopBorder", kNormal, "rclick 600 2", -1, -1},
                      WhereCase{"RightClickOnTheBorderWhileZoomed", {}, "rclick 3 400", -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// One keyboard loop started from the window menu: the command chosen, the keys pressed and the
// rectangle the window ends at.
struct LoopCase {
  const char* name;
  int command;  // SC_MOVE or SC_SIZE
  std::vector<std::string> keys;
  Rect result;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class MoveAndSize : public SkinnedWindowTest, public ::testing::WithParamInterface<LoopCase> {};

// Arrow keys move the window, or the edge the first arrow chose, 8 pixels
// at a time; Enter keeps the result and Escape puts the window back.
TEST_P(MoveAndSize, RunTheKeyboardLoops) {
  const LoopCase& c = GetParam();
  // The menu is opened on the normal window's caption and the command is picked by its id, so
  // every loop starts from kFirstNormal.
  std::vector<std::string> actions{kUnzoom, "rclick " + OnCaption(kFirstNormal), "menu #" + std::to_string(c.command),
                                   "dump loop"};
  Append(actions, c.keys);
  actions.push_back("dump after");
  auto result = PlayInGame(actions);
  const auto loop = Dump(result, "loop");
  // The dump taken before any key is pressed must show the loop running.
  ASSERT_FALSE(loop["sizemove"].is_null()) << "the loop runs";
  // Only 0xF010 is expected to report move; any other command is expected to report size.
  EXPECT_EQ(loop["sizemove"]["mode"], c.command == 0xF010 ? "move" : "size");
  EXPECT_EQ(loop["sizemove"]["keyboard"], true);
  // The loop must belong to the game window itself, not to the menu.
  EXPECT_EQ(loop["sizemove"]["window"], Main(loop)["handle"]);
  EXPECT_EQ(loop["sizemove"]["start"].get<Rect>(), kFirstNormal);
  const auto after = Dump(result, "after");
  EXPECT_TRUE(after["sizemove"].is_null()) << "the loop ended";
  EXPECT_EQ(RectOf(after), c.result);
}

// From (0, 0, 1280, 800): in the move loop each arrow moves 8, so Right, Down, Down gives (8, 16,
// 1288, 816); in the size loop the first arrow only picks the edge, so Right, Right gives 1288,
// and Down, Up, Up gives 800 - 16 = 784.
INSTANTIATE_TEST_SUITE_P(
    Loops, MoveAndSize,
    ::testing::Values(
        LoopCase{"MoveKept", 0xF010, {"key RIGHT", "key DOWN", "key DOWN", "key ENTER"}, {8, 16, 1288, 816}},
        LoopCase{"MovePutBack", 0xF010, {"key RIGHT", "key DOWN", "key ESC"}, kFirstNormal},
        LoopCase{"SizeRightEdgeKept", 0xF000, {"key RIGHT", "key RIGHT", "key ENTER"}, {0, 0, 1288, 800}},
        LoopCase{"SizeBottomEdgeKept", 0xF000, {"key DOWN", "key UP", "key UP", "key ENTER"}, {0, 0, 1280, 784}},
        LoopCase{"SizePutBack", 0xF000, {"key RIGHT", "key RIGHT", "key ESC"}, kFirstNormal}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
