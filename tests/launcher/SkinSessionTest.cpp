// A player's session in the skinned game window, leaving its screenshots in
// the build's session folder: the zoomed window, a hovered and a pressed
// button, the normal window, its window menu, and the close confirmation,
// declined once and then confirmed.
#include <gtest/gtest.h>

#include <filesystem>

#include "SkinnedWindowFixture.h"

using namespace skin;

namespace {

// The colour the screen shows where no window covers it, so a pixel equal to it means the game
// window does not reach that point.
constexpr uint32_t kDesktop = 0x808000;

// Whether two shots differ anywhere in the rectangle.
bool Differ(const testing_support::PngImage& a, const testing_support::PngImage& b, const Rect& r) {
  // SameArea compares a from (left, top) to (right, bottom) against b at the same top-left corner,
  // so both shots are compared over the same screen pixels.
  return !a.SameArea(r[0], r[1], r[2], r[3], b, r[0], r[1]);
}

}  // namespace

TEST_F(SkinnedWindowTest, PlayerPathThroughTheSkinnedWindow) {
  // Computed once so that the down and the up of the press land on the same pixel, the middle of
  // the zoomed window's restore button.
  const std::string restore = At(kMaxRestore, kZoomed);
  // The actions run in order after the game is entered; the maximise click after the declined
  // close zooms the window again, which is why the last close is clicked at its zoomed place
  // before Enter confirms it.
  auto result = PlayInGame({"shot 05-skin-zoomed",
                            "move " + At(kSettings, kZoomed),
                            "shot 06-skin-hovered",
                            "down " + restore,
                            "shot 07-skin-pressed",
                            "up " + restore,
                            "move " + OnCaption(kFirstNormal),
                            "shot 08-skin-normal",
                            "rclick " + OnCaption(kFirstNormal),
                            "dump system-menu",
                            "shot 09-skin-system-menu",
                            "menu-cancel",
                            "click " + At(kClose, kFirstNormal),
                            "dump confirmation",
                            "shot 10-skin-confirmation",
                            "key ESC",
                            "dump declined",
                            "click " + At(kMaxRestore, kFirstNormal),
                            "click " + At(kClose, kZoomed),
                            "key ENTER"});
  EXPECT_EQ(result.exitCode, 0) << "confirmed, the game ends";

  const auto zoomed = Shot(result, "05-skin-zoomed");
  // GE 0 accepts any of the three frames of image 160, so the restore art is there whatever look
  // it has.
  EXPECT_GE(ShownFrame(zoomed, kMaxRestore, kZoomed, 160), 0) << "the restore button while zoomed";
  // The point (1500, 900) lies beyond the 1280 x 800 normal window but inside the 1920 x 1040
  // zoomed one.
  EXPECT_NE(zoomed.Rgb(1500, 900), kDesktop) << "the window covers the work area";
  EXPECT_EQ(ShownFrame(Shot(result, "06-skin-hovered"), kSettings, kZoomed, 165), 2);
  // The shot is taken between the down and the up, so the pressed button shows frame 1, while the
  // hovered Settings button above shows frame 2.
  EXPECT_EQ(ShownFrame(Shot(result, "07-skin-pressed"), kMaxRestore, kZoomed, 160), 1);

  const auto normal = Shot(result, "08-skin-normal");
  // Unzoomed, the same place shows image 161, the art the fixture gives this button while the
  // window is normal.
  EXPECT_EQ(ShownFrame(normal, kMaxRestore, kFirstNormal, 161), 0) << "the maximise button while normal";
  // x 1500 lies right of the window's right edge at 1280, and x 1000 lies inside it.
  EXPECT_EQ(normal.Rgb(1500, 500), kDesktop) << "the desktop beside the 1280 x 800 window";
  EXPECT_NE(normal.Rgb(1000, 500), kDesktop);

  const auto menu = Dump(result, "system-menu")["menu"];
  ASSERT_FALSE(menu.is_null());
  // Only the first menu item's rectangle is compared, and it must differ from the normal shot
  // taken before the right click.
  EXPECT_TRUE(Differ(normal, Shot(result, "09-skin-system-menu"), menu[0]["rect"].get<Rect>())) << "the menu shows";

  // Windows built from template 167 in the confirmation dump; exactly one must be open.
  const auto dialogs = testing_support::WindowsWithTemplate(Dump(result, "confirmation"), 167);
  ASSERT_EQ(dialogs.size(), 1u);
  const Rect dialog = dialogs[0]["rect"].get<Rect>();
  // With the window at (0, 0, 1280, 800), left + right = 1280 puts the dialog's middle at x 640; a
  // 300-wide dialog, for example, would lie at 490..790.
  EXPECT_EQ(dialog[0] + dialog[2], 1280) << "centred over the window";
  EXPECT_EQ(dialog[1] + dialog[3], 800) << "centred over the window";
  EXPECT_TRUE(Differ(normal, Shot(result, "10-skin-confirmation"), dialog)) << "the dialog shows";
  // After Escape the game window must still be visible.
  EXPECT_EQ(Main(Dump(result, "declined"))["visible"], true) << "declined, the game goes on";

  // The session's screenshots stay for people to look at.
  std::filesystem::create_directories(LORVANE_SESSION_OUT);
  for (const char* shot : {"05-skin-zoomed", "06-skin-hovered", "07-skin-pressed", "08-skin-normal",
                           "09-skin-system-menu", "10-skin-confirmation"}) {
    const std::filesystem::path png = result.out / (std::string(shot) + ".png");
    // An empty image fails the test with the shot's name before anything is copied.
    ASSERT_FALSE(testing_support::PngImage(png).empty()) << shot;
    testing_support::CopyFile(png, std::filesystem::path(LORVANE_SESSION_OUT) / png.filename());
  }
}
