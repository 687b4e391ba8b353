// The frame's painting: bitmap borders, the caption through its strip, and
// when the strip is rendered again.
#include <gtest/gtest.h>

#include "SkinFixture.h"

namespace {

constexpr UINT kCaptionBmp = 158, kLeftBmp = 156, kBottomBmp = 155, kCloseBmp = 159;
// A pixel of the close button's plain frame, and where it lands in a window
// W wide: the button's right edge is 4 pixels from the window's.
constexpr int kCloseX = 21, kCloseY = 11;
int CloseColumn(int width) { return width - 46 + kCloseX; }
constexpr int kCloseRow = 4 + kCloseY;

using SkinPaint = SkinTest;

}  // namespace

TEST_F(SkinPaint, DrawsTheBordersFromTheirBitmapsDownTheWholeWindow) {
  SkinAndZoom();
  const RECT w = WindowRect();
  const int H = w.bottom - w.top;
  // The band of rows 32 to 39 repeats below the top rows; the last rows end the strip.
  EXPECT_EQ(WindowPixel(3, 5), BitmapPixel(kLeftBmp, 3, 5));
  EXPECT_EQ(WindowPixel(3, 32 + 7 * 50 + 2), BitmapPixel(kLeftBmp, 3, 34));
  EXPECT_EQ(WindowPixel(3, H - 1), BitmapPixel(kLeftBmp, 3, 45));
  EXPECT_EQ(WindowPixel(600, H - 3), BitmapPixel(kBottomBmp, 1, 4));
  EXPECT_EQ(WindowPixel(600, 1), BitmapPixel(kCaptionBmp, 1, 1));
  EXPECT_EQ(WindowPixel(CloseColumn(1920), kCloseRow), BitmapPixel(kCloseBmp, kCloseX, kCloseY));
}

// The caption's strip is rendered again only when the width, the mouse
// tracking or the window state asks for it; otherwise a paint copies the
// strip as it was. A mark put into the strip shows which.
struct RenderCase {
  const char* name;
  void (*change)(CSkinWin&, HWND);
  bool renders;
};

class CaptionRender : public SkinTest, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(CaptionRender, HappensOnlyWhenAsked) {
  SkinAndZoom();
  m_skin.PaintNonClient();
  const COLORREF mark = RGB(1, 2, 3);
  SetPixel(m_skin.m_pMemDC->GetSafeHdc(), 600, 16, mark);
  GetParam().change(m_skin, m_hwnd);
  m_skin.PaintNonClient();
  EXPECT_EQ(WindowPixel(600, 16) != mark, GetParam().renders);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionRender,
    ::testing::Values(
        RenderCase{"NothingChanged", [](CSkinWin&, HWND) {}, false},
        RenderCase{"Hovered", [](CSkinWin& s, HWND) { s.m_hoverHit = HTCAPTION; }, true},
        RenderCase{"Pressed", [](CSkinWin& s, HWND) { s.m_pressedHit = HTCLOSE; }, true},
        RenderCase{"Narrower", [](CSkinWin&, HWND h) { SetWindowPos(h, nullptr, 0, 0, 1500, 900, SWP_NOREDRAW); },
                   true},
        RenderCase{"Unzoomed", [](CSkinWin& s, HWND) { s.m_winState = CSkinWin::WinStateNormal; }, true},
        RenderCase{"Minimised", [](CSkinWin& s, HWND) { s.m_winState = CSkinWin::WinStateMinimised; }, false},
        RenderCase{"Activated", [](CSkinWin&, HWND h) { SendMessageA(h, WM_NCACTIVATE, TRUE, 0); }, false},
        RenderCase{"Retitled", [](CSkinWin&, HWND h) { SetWindowTextA(h, "Fenlow 15"); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinPaint, AFullRenderRecordsTheStateAndAMinimisedOneKeepsTheStateToReturnTo) {
  SkinAndZoom();
  EXPECT_EQ(m_skin.m_paintedState, CSkinWin::WinStateZoomed);
  m_skin.Minimise();
  m_skin.m_hoverHit = HTMINBUTTON;
  m_skin.PaintNonClient();
  EXPECT_EQ(m_skin.m_paintedState, CSkinWin::WinStateZoomed);
}

// A title changed during the game shows at once, also when no mouse
// tracking asks for a new caption.
TEST_F(SkinPaint, ANewTitleShowsAtOnce) {
  SkinAndZoom();
  m_skin.m_hoverHit = m_skin.m_pressedHit = 0;
  m_skin.PaintNonClient();
  // The white title over the dark caption: pixels bright in all three colours.
  auto titleInk = [&] {
    int ink = 0;
    for (int x = 30; x < 500; ++x) {
      for (int y = 4; y < 28; ++y) {
        const COLORREF c = WindowPixel(x, y);
        ink += GetRValue(c) > 150 && GetGValue(c) > 150 && GetBValue(c) > 150;
      }
    }
    return ink;
  };
  const int before = titleInk();
  SetWindowTextA(m_hwnd, "Fenlow 《Duskmere》 双线15服 and a longer name than before");
  EXPECT_EQ(m_skin.m_title, CString("Fenlow 《Duskmere》 双线15服 and a longer name than before"));
  EXPECT_GT(titleInk(), before + 50);
}

// Past the strip's width the caption still has pixels: its right end with
// the buttons is drawn at the window's right edge.
TEST_F(SkinPaint, AWindowWiderThanTheStripStillShowsItsButtons) {
  SkinAndZoom();
  MoveWindow(m_hwnd, 0, 0, 3000, 900, TRUE);
  EXPECT_EQ(WindowPixel(CloseColumn(3000), kCloseRow), BitmapPixel(kCloseBmp, kCloseX, kCloseY));
  EXPECT_EQ(WindowPixel(2800, 1), BitmapPixel(kCaptionBmp, 1, 1));
}

// Bitmaps that did not load give a frame of no size: nothing is drawn, the
// whole window is client area, and the hit test finds only the icon.
TEST_F(SkinPaint, BitmapsThatFailedToLoadGiveAFrameOfNoSize) {
  CreateGameWindow();
  AfxSetResourceHandle(GetModuleHandleA("User32.DLL"));
  SkinAndZoom();
  AfxSetResourceHandle(GetModuleHandleA(nullptr));
  EXPECT_EQ(m_skin.m_captionHeight, 0);
  m_skin.m_hoverHit = HTCAPTION;
  m_skin.PaintNonClient();
  const RECT w = WindowRect(), c = ClientRect();
  EXPECT_TRUE(EqualRect(&w, &c));
  EXPECT_EQ(m_skin.HitTest(10, 10), HTSYSMENU);
  EXPECT_EQ(m_skin.HitTest(1900, 10), HTCLIENT);
  EXPECT_EQ(m_skin.HitTest(0, 500), HTCLIENT);
}
