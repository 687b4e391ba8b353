// A caption button: its frames, its place from the window's right edge, and
// the frame it draws.
#include <gtest/gtest.h>

#include "SkinFixture.h"

namespace {

struct ButtonCase {
  const char* name;
  UINT bitmap;
  int frameWidth;
};

class SkinButtonFrames : public SkinTest, public ::testing::WithParamInterface<ButtonCase> {};

// A memory DC over a bitmap of the screen's format, filled with one colour.
struct Canvas {
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
  Canvas(int w, int h, COLORREF fill) {
    CDC* screen = CDC::FromHandle(GetDC(nullptr));
    dc.CreateCompatibleDC(screen);
    bitmap.CreateCompatibleBitmap(screen, w, h);
    old = dc.SelectObject(&bitmap);
    CBrush brush(fill);
    RECT all{0, 0, w, h};
    dc.FillRect(&all, &brush);
  }
  ~Canvas() { dc.SelectObject(old); }
  COLORREF At(int x, int y) { return GetPixel(dc.GetSafeHdc(), x, y); }
};

}  // namespace

// Strips whose width is not a multiple of three lose the remainder.
TEST_P(SkinButtonFrames, DrawEachFrameAtTheButtonsPlace) {
  const ButtonCase& c = GetParam();
  CSkinButton button;
  ASSERT_TRUE(button.Init(c.bitmap, 4, 4, HTCLOSE));
  EXPECT_EQ(button.m_rcPos.right - button.m_rcPos.left, c.frameWidth);
  EXPECT_EQ(button.m_rcPos.bottom, 27);
  const RECT rc = button.GetRect(RECT{100, 0, 1380, 800});
  EXPECT_EQ(rc.left, 1276 - c.frameWidth);
  EXPECT_EQ(rc.right, 1276);
  for (int state = 0; state < 3; ++state) {
    Canvas canvas(1280, 40, RGB(0, 255, 0));
    button.SetState(state);
    button.PaintButton(&canvas.dc, RECT{0, 0, 1280, 800}, RGB(255, 0, 255), TRUE);
    for (int x : {0, c.frameWidth / 2, c.frameWidth - 1}) {
      for (int y : {0, 11, 22}) {
        EXPECT_EQ(canvas.At(rc.left + x, 4 + y), BitmapPixel(c.bitmap, state * c.frameWidth + x, y))
            << "frame " << state << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(canvas.At(rc.left - 1, 10), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(rc.right, 10), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(rc.left, 27), RGB(0, 255, 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, SkinButtonFrames,
                         ::testing::Values(ButtonCase{"Close", 159, 42}, ButtonCase{"Restore", 160, 32},
                                           ButtonCase{"Settings", 165, 43}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinTest, AButtonBeforeItsImageDrawsNothing) {
  CSkinButton button;
  Canvas canvas(200, 40, RGB(0, 255, 0));
  button.PaintButton(&canvas.dc, RECT{0, 0, 200, 40}, RGB(255, 0, 255), TRUE);
  for (int x = 0; x < 200; x += 7) EXPECT_EQ(canvas.At(x, 10), RGB(0, 255, 0));
  EXPECT_EQ(button.m_nCode, -2);
}

TEST_F(SkinTest, AButtonStaysAnchoredToTheRightEdge) {
  CSkinButton button;
  button.Init(159, 4, 4, HTCLOSE);
  const RECT at1280 = button.GetRect(RECT{0, 0, 1280, 800});
  const RECT at1920 = button.GetRect(RECT{-5, -5, 1915, 1000});
  const RECT expected1280{1234, 4, 1276, 27}, expected1920{1874, 4, 1916, 27};
  EXPECT_TRUE(EqualRect(&at1280, &expected1280));
  EXPECT_TRUE(EqualRect(&at1920, &expected1920));
}
