// Moving and sizing the skinned game window with the mouse: the caption
// drags a normal window and not a zoomed one; the borders size it, never
// below 958 x 576; the game browser fills the client area at every size.
#include <gtest/gtest.h>

#include "SkinnedWindowFixture.h"

using namespace skin;

namespace {

const std::string kUnzoom = "click " + At(kMaxRestore, kZoomed);
// The normal window dragged by its caption to (100, 100), clear of the
// screen's edges on every side.
const Rect kMoved{100, 100, 1380, 900};
const std::vector<std::string> kToMoved{kUnzoom, "down " + OnCaption(kFirstNormal), "up " + OnCaption(kMoved)};

struct DragCase {
  const char* name;
  std::vector<std::string> setUp;
  Rect start, middle, end;
  bool moveLoop;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class CaptionDrag : public SkinnedWindowTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CaptionDrag, MovesOnlyANormalWindow) {
  const DragCase& c = GetParam();
  std::vector<std::string> actions = c.setUp;
  Append(actions, {"down " + Point(600, 16), "move 650 66", "dump middle", "up 700 116", "dump end"});
  auto result = PlayInGame(actions);
  const auto middle = Dump(result, "middle");
  EXPECT_EQ(RectOf(middle), c.middle);
  EXPECT_EQ(!middle["sizemove"].is_null(), c.moveLoop);
  const auto end = Dump(result, "end");
  EXPECT_EQ(RectOf(end), c.end);
  EXPECT_TRUE(end["sizemove"].is_null());
  ExpectBrowserFillsTheClientArea(end, "after the drag");
}

INSTANTIATE_TEST_SUITE_P(
    States, CaptionDrag,
    ::testing::Values(DragCase{"Normal", {kUnzoom}, kFirstNormal, {50, 50, 1330, 850}, kMoved, true},
                      DragCase{"Zoomed", {}, kZoomed, kZoomed, kZoomed, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct BorderCase {
  const char* name;
  int fromX, fromY, toX, toY;
  Rect result;
};

void PrintTo(const BorderCase& c, std::ostream* os) { *os << c.name; }

class BorderDrag : public SkinnedWindowTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(BorderDrag, SizesTheWindowDownToTheMinimum) {
  const BorderCase& c = GetParam();
  std::vector<std::string> actions = kToMoved;
  Append(actions,
         {"dump moved", "down " + Point(c.fromX, c.fromY), "up " + Point(c.toX, c.toY), "dump sized", "shot sized"});
  auto result = PlayInGame(actions);
  ASSERT_EQ(RectOf(Dump(result, "moved")), kMoved);
  const auto sized = Dump(result, "sized");
  EXPECT_EQ(RectOf(sized), c.result);
  ExpectBrowserFillsTheClientArea(sized, "after sizing");
  // The caption is drawn again for the new width, its buttons anchored to
  // the right edge.
  const auto shot = Shot(result, "sized");
  for (const Place& place : {kClose, kMaxRestore, kHome}) {
    EXPECT_GE(ShownFrame(shot, place, c.result, place.normalImage), 0) << place.name;
  }
}

// Minimum width 958, height 576: from the window at (100, 100, 1380, 900)
// the left edge stops at 422, the right at 1058, the top at 324 and the
// bottom at 676.
INSTANTIATE_TEST_SUITE_P(
    Borders, BorderDrag,
    ::testing::Values(BorderCase{"Right", 1376, 500, 1276, 520, {100, 100, 1280, 900}},
                      BorderCase{"RightToTheMinimum", 1376, 500, 300, 500, {100, 100, 1058, 900}},
                      BorderCase{"Left", 103, 500, 203, 480, {200, 100, 1380, 900}},
                      BorderCase{"LeftToTheMinimum", 103, 500, 1300, 500, {422, 100, 1380, 900}},
                      BorderCase{"Bottom", 700, 896, 720, 796, {100, 100, 1380, 800}},
                      BorderCase{"BottomToTheMinimum", 700, 896, 700, 200, {100, 100, 1380, 676}},
                      BorderCase{"Top", 700, 102, 700, 202, {100, 200, 1380, 900}},
                      BorderCase{"TopToTheMinimum", 700, 102, 700, 1000, {100, 324, 1380, 900}},
                      BorderCase{"TopLeftToTheMinimum", 102, 110, 1300, 1000, {422, 324, 1380, 900}},
                      BorderCase{"TopRightGrows", 1377, 110, 1477, 50, {100, 40, 1480, 900}},
                      BorderCase{"BottomLeftGrows", 102, 897, 2, 997, {0, 100, 1380, 1000}},
                      BorderCase{"BottomRightToTheMinimum", 1377, 897, 300, 200, {100, 100, 1058, 676}}),
    [](const auto& info) { return std::string(info.param.name); });

// Entering the game, unzooming, zooming and sizing from a border each give
// the game browser the whole client area.
TEST_F(SkinnedWindowTest, TheGameBrowserFillsTheClientAreaAtEverySize) {
  auto result = PlayInGame({"dump entered", kUnzoom, "dump unzoomed", "click " + At(kMaxRestore, kFirstNormal),
                            "dump zoomed", kUnzoom, "down 1277 797", "up 1100 700", "dump sized"});
  const std::pair<const char*, Rect> expected[] = {{"entered", {7, 32, 1913, 1033}},
                                                   {"unzoomed", {7, 32, 1273, 793}},
                                                   {"zoomed", {7, 32, 1913, 1033}},
                                                   {"sized", {7, 32, 1096, 696}}};
  for (const auto& [name, client] : expected) {
    const auto dump = Dump(result, name);
    EXPECT_EQ(Main(dump)["client"].get<Rect>(), client) << name;
    ExpectBrowserFillsTheClientArea(dump, name);
  }
}

}  // namespace
