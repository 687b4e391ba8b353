// The caption buttons as the player sees them, sampled from screenshots
// against the three frames of the shipped images: the plain frame at rest,
// the darker frame under the pointer, the lighter frame while pressed.
#include <gtest/gtest.h>

#include "SkinnedWindowFixture.h"

using namespace skin;

namespace {

struct WindowCase {
  const char* name;
  std::vector<std::string> setUp;  // after entering the game
  Rect window;
  bool zoomed;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

int Image(const Place& place, bool zoomed) { return zoomed ? place.zoomedImage : place.normalImage; }

// A pressed button shows the frame that the hit test before the press gave
// it. Restore and maximise share a place and the hit test marks the restore
// button, which comes first: a pressed maximise button keeps the frame of
// the last mouse move.
int PressedFrame(const Place& place, bool zoomed) {
  return place.fromRight == kMaxRestore.fromRight && !zoomed ? 2 : 1;
}

class CaptionButtonFrames : public SkinnedWindowTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(CaptionButtonFrames, FollowThePointerAndThePress) {
  const WindowCase& c = GetParam();
  for (const Place& place : kPlaces) {
    const testing_support::PngImage art = ButtonArt(Image(place, c.zoomed));
    ASSERT_EQ(art.width(), 3 * place.width) << place.name;
    for (int a = 0; a < 3; ++a) {
      for (int b = a + 1; b < 3; ++b) {
        ASSERT_FALSE(art.SameArea(a * place.width, 0, (a + 1) * place.width, art.height(), art, b * place.width, 0))
            << place.name << ": frames " << a << " and " << b << " must differ to be told apart";
      }
    }
  }
  std::vector<std::string> actions = c.setUp;
  actions.push_back("move " + OnCaption(c.window));
  actions.push_back("shot rest");
  for (const Place& place : kPlaces) {
    const std::string at = At(place, c.window);
    // The press is released on the caption, where a release runs nothing.
    Append(actions, {"move " + at, "shot hover-" + std::string(place.name), "down " + at,
                     "shot press-" + std::string(place.name), "up " + OnCaption(c.window)});
  }
  actions.push_back("dump end");
  auto result = PlayInGame(actions);
  ASSERT_EQ(RectOf(Dump(result, "end")), c.window) << "no button ran its command";

  const auto rest = Shot(result, "rest");
  for (const Place& place : kPlaces) {
    EXPECT_EQ(ShownFrame(rest, place, c.window, Image(place, c.zoomed)), 0) << place.name;
  }
  for (const Place& target : kPlaces) {
    const auto hover = Shot(result, "hover-" + std::string(target.name));
    const auto press = Shot(result, "press-" + std::string(target.name));
    for (const Place& place : kPlaces) {
      const bool here = place.fromRight == target.fromRight;
      const int image = Image(place, c.zoomed);
      EXPECT_EQ(ShownFrame(hover, place, c.window, image), here ? 2 : 0)
          << "pointer over " << target.name << ", button " << place.name;
      EXPECT_EQ(ShownFrame(press, place, c.window, image), here ? PressedFrame(place, c.zoomed) : 0)
          << "pressed " << target.name << ", button " << place.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, CaptionButtonFrames,
                         ::testing::Values(WindowCase{"Zoomed", {}, kZoomed, true},
                                           WindowCase{
                                               "Normal", {"click " + At(kMaxRestore, kZoomed)}, kFirstNormal, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
