// The frame's set-up, attachment, non-client size and hit testing.
#include <gtest/gtest.h>

#include "SkinFixture.h"
#include "skin/SubclassWndMap.h"

namespace {

using SkinFrame = SkinTest;

// Reads the window's current procedure, so tests can see whether the shared hook procedure is
// installed.
WNDPROC ProcOf(HWND hwnd) { return reinterpret_cast<WNDPROC>(GetWindowLongA(hwnd, GWL_WNDPROC)); }

}  // namespace

TEST_F(SkinFrame, TakesItsSizesFromTheShippedBitmapsAndLaysOutNineButtons) {
  ASSERT_TRUE(m_skin.SetUpSkin());
  EXPECT_EQ(m_skin.m_captionHeight, 32);
  EXPECT_EQ(m_skin.m_leftWidth, 7);
  EXPECT_EQ(m_skin.m_rightWidth, 7);
  EXPECT_EQ(m_skin.m_bottomHeight, 7);
  EXPECT_EQ(m_skin.m_captionTileEnd, 4);
  EXPECT_EQ(m_skin.m_leftTile.x, 32);
  EXPECT_EQ(m_skin.m_leftTile.y, 39);
  EXPECT_EQ(m_skin.m_rightTile.x, 32);
  EXPECT_EQ(m_skin.m_rightTile.y, 39);
  // Columns in a 1280-wide window, in list order.
  const RECT expected[] = {{1234, 4, 1276, 27}, {1202, 4, 1234, 27}, {1202, 4, 1234, 27},
                           {1170, 4, 1202, 27}, {1138, 4, 1170, 27}, {1095, 4, 1138, 27},
                           {1052, 4, 1095, 27}, {1009, 4, 1052, 27}, {966, 4, 1009, 27}};
  // Restore and maximise both answer HTMAXBUTTON, and the buttons past minimise answer the
  // program's own caption codes.
  const int codes[] = {HTCLOSE, HTMAXBUTTON, HTMAXBUTTON, HTMINBUTTON, CapCmdHide,
                       CapCmdSettings, CapCmdForum, CapCmdPay, CapCmdHome};
  ASSERT_EQ(m_skin.m_buttons.size(), 9u);
  for (size_t i = 0; i < 9; ++i) {
    // GetRect is given the window's rectangle, so the same button list lays out any width.
    const RECT r = m_skin.m_buttons[i]->GetRect(RECT{0, 0, 1280, 800});
    EXPECT_TRUE(EqualRect(&r, &expected[i])) << "button " << i << " at " << r.left << ".." << r.right;
    EXPECT_EQ(m_skin.m_buttons[i]->m_nCode, codes[i]) << "button " << i;
  }
  EXPECT_EQ(m_skin.m_buttons[1], &m_skin.m_btnRestore);
  EXPECT_EQ(m_skin.m_buttons[2], &m_skin.m_btnMaximise);
}

TEST_F(SkinFrame, AttachingHooksTheWindowDropsItsWindowMenuStyleAndKeepsItSizable) {
  CreateGameWindow();
  ASSERT_TRUE(m_skin.SetUpSkin());
  ASSERT_TRUE(m_skin.AttachToWindow(CWnd::FromHandle(m_hwnd)));
  EXPECT_EQ(ProcOf(m_hwnd), &SubclassWndProc);
  EXPECT_EQ(GetWindowLongA(m_hwnd, GWL_STYLE) & WS_SYSMENU, 0);
  EXPECT_TRUE(m_skin.m_bSizable);
  // Attached again, it is still the one hook of the window.
  ASSERT_TRUE(m_skin.AttachToWindow(CWnd::FromHandle(m_hwnd)));
  // A doubled hook would pass each message through twice, and the window's procedure would then
  // record WM_USER twice.
  ClearSeen();
  SendMessageA(m_hwnd, WM_USER, 0, 0);
  EXPECT_EQ(Seen(), std::vector<UINT>{WM_USER});
}

TEST_F(SkinFrame, AWindowWithoutAThickFrameIsNotSizable) {
  CreateGameWindow(kGameStyle & ~WS_THICKFRAME);
  ASSERT_TRUE(m_skin.SetUpSkin());
  ASSERT_TRUE(m_skin.AttachToWindow(CWnd::FromHandle(m_hwnd)));
  EXPECT_FALSE(m_skin.m_bSizable);
}

TEST_F(SkinFrame, AttachingWithoutAWindowOrBeforeSetUpChangesNothing) {
  CreateGameWindow();
  // Before SetUpSkin has run, attaching fails even for a real window.
  EXPECT_FALSE(m_skin.AttachToWindow(CWnd::FromHandle(m_hwnd)));
  ASSERT_TRUE(m_skin.SetUpSkin());
  EXPECT_FALSE(m_skin.AttachToWindow(nullptr));
  CWnd unattached;
  // A CWnd with no handle counts as no window.
  EXPECT_FALSE(m_skin.AttachToWindow(&unattached));
  EXPECT_FALSE(m_skin.IsAttached());
  EXPECT_NE(ProcOf(m_hwnd), &SubclassWndProc);
  EXPECT_NE(GetWindowLongA(m_hwnd, GWL_STYLE) & WS_SYSMENU, 0);
}

TEST_F(SkinFrame, ASecondSetUpLoadsAgainAndListsEveryButtonOnce) {
  SkinAndZoom();
  ASSERT_TRUE(m_skin.SetUpSkin());
  EXPECT_EQ(m_skin.m_buttons.size(), 9u);
  EXPECT_EQ(m_skin.m_captionHeight, 32);
  // The zoomed window is 1920 wide, so 1910 lies inside the close button's span of 1874..1916.
  EXPECT_EQ(m_skin.HitTest(1920 - 10, 10), HTCLOSE);
  EXPECT_EQ(m_skin.m_btnClose.Width(), 126);
}

TEST_F(SkinFrame, TheClientAreaIsTheWindowLessTheBitmapBorders) {
  SkinAndZoom();
  RECT client = ClientRect();
  // Zoomed to 1920 x 1040, the client area is 7..1913 across (7 off each side) and 32..1033 down
  // (caption on top, 7 at the bottom).
  EXPECT_EQ(client.left, 7);
  EXPECT_EQ(client.top, 32);
  EXPECT_EQ(client.right, 1913);
  EXPECT_EQ(client.bottom, 1033);
  m_skin.Unzoom();
  client = ClientRect();
  // Unzoomed, the 1280 x 800 window loses 7 + 7 across (1266) and 32 + 7 down (761).
  EXPECT_EQ(client.right - client.left, 1266);
  EXPECT_EQ(client.bottom - client.top, 761);
}

// A point of the window, counted from its left or top edge, or from its
// right or bottom edge when negative.
struct Spot {
  int x, y;
  // In a window spanning 0..1280, x = -46 gives 1234 (the close button's first column) and x = -5
  // gives 1275, its last column before the exclusive right edge 1276.
  POINT In(const RECT& w) const {
    return {x >= 0 ? w.left + x : w.right + x, y >= 0 ? w.top + y : w.bottom + y};
  }
};

struct HitCase {
  const char* name;
  Spot spot;
  // The expected code in the normal state when the frame is sizable; normalFixed is the same with
  // m_bSizable cleared.
  int normalSizable;
  int normalFixed;
  int zoomed;  // sizable or not
};

class SkinHitTest : public SkinTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(SkinHitTest, AnswersEveryZoneAndButton) {
  const HitCase& c = GetParam();
  // Each case runs twice, once sizable and once fixed, each time on a fresh window.
  for (bool sizable : {true, false}) {
    SkinAndZoom();
    // Set after attaching, this overrides the value that AttachToWindow derived from
    // WS_THICKFRAME.
    m_skin.m_bSizable = sizable;
    m_skin.Unzoom();
    const POINT normal = c.spot.In(WindowRect());
    // WindowRect is in screen coordinates, which is what WM_NCHITTEST takes in its lParam.
    EXPECT_EQ(SendMessageA(m_hwnd, WM_NCHITTEST, 0, MAKELPARAM(normal.x, normal.y)),
              sizable ? c.normalSizable : c.normalFixed)
        << "normal, " << (sizable ? "sizable" : "fixed");
    m_skin.Zoom();
    const POINT zoomed = c.spot.In(WindowRect());
    EXPECT_EQ(SendMessageA(m_hwnd, WM_NCHITTEST, 0, MAKELPARAM(zoomed.x, zoomed.y)), c.zoomed)
        << "zoomed, " << (sizable ? "sizable" : "fixed");
    DestroyWindow(m_hwnd);
    // Clearing the handle lets the next SkinAndZoom create a new window and keeps the destructor
    // from destroying this one again.
    m_hwnd = nullptr;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, SkinHitTest,
    ::testing::Values(
        HitCase{"Close", {-46, 4}, HTCLOSE, HTCLOSE, HTCLOSE},
        HitCase{"CloseLastColumn", {-5, 26}, HTCLOSE, HTCLOSE, HTCLOSE},
        HitCase{"MaximiseOrRestore", {-78, 10}, HTMAXBUTTON, HTMAXBUTTON, HTMAXBUTTON},
        HitCase{"Minimise", {-79, 10}, HTMINBUTTON, HTMINBUTTON, HTMINBUTTON},
        HitCase{"Hide", {-120, 10}, CapCmdHide, CapCmdHide, CapCmdHide},
        HitCase{"Settings", {-150, 10}, CapCmdSettings, CapCmdSettings, CapCmdSettings},
        HitCase{"Forum", {-200, 10}, CapCmdForum, CapCmdForum, CapCmdForum},
        HitCase{"Pay", {-250, 10}, CapCmdPay, CapCmdPay, CapCmdPay},
        HitCase{"Home", {-314, 26}, CapCmdHome, CapCmdHome, CapCmdHome},
        HitCase{"Icon", {7, 5}, HTSYSMENU, HTSYSMENU, HTSYSMENU},
        HitCase{"IconLastPixel", {22, 20}, HTSYSMENU, HTSYSMENU, HTSYSMENU},
        HitCase{"TopLeftCorner", {0, 0}, HTTOPLEFT, HTCLIENT, HTCLIENT},
        HitCase{"LeftOfTheCaption", {3, 30}, HTTOPLEFT, HTCLIENT, HTCLIENT},
        HitCase{"TopRightCorner", {-1, 31}, HTTOPRIGHT, HTCLIENT, HTCLIENT},
        HitCase{"BottomLeftCorner", {6, -7}, HTBOTTOMLEFT, HTCLIENT, HTCLIENT},
        HitCase{"BottomRightCorner", {-1, -1}, HTBOTTOMRIGHT, HTCLIENT, HTCLIENT},
        HitCase{"LeftBorder", {0, 400}, HTLEFT, HTCLIENT, HTCLIENT},
        HitCase{"RightBorder", {-7, 400}, HTRIGHT, HTCLIENT, HTCLIENT},
        HitCase{"BottomBorder", {600, -7}, HTBOTTOM, HTCLIENT, HTCLIENT},
        HitCase{"TopEdge", {600, 6}, HTTOP, HTCAPTION, HTCAPTION},
        HitCase{"AboveTheCaption", {600, 4}, HTTOP, HTCLIENT, HTCLIENT},
        HitCase{"Caption", {600, 7}, HTCAPTION, HTCAPTION, HTCAPTION},
        HitCase{"CaptionLastRow", {-8, 31}, HTCAPTION, HTCAPTION, HTCAPTION},
        HitCase{"BetweenIconAndCaption", {23, 10}, HTCAPTION, HTCAPTION, HTCAPTION},
        HitCase{"Client", {600, 32}, HTCLIENT, HTCLIENT, HTCLIENT}),
    [](const auto& info) { return std::string(info.param.name); });

// The restore and maximise buttons share a place: the hit test finds the
// restore button first and leaves the maximise button as it was.
TEST_F(SkinFrame, AHitTestMarksTheButtonItFindsAndResetsThoseBefore) {
  SkinAndZoom();
  m_skin.m_btnMaximise.SetState(2);
  m_skin.m_btnHome.SetState(2);
  m_skin.m_btnClose.SetState(2);
  // 1920 - 60 = 1860 lies in the shared span 1842..1874. Restore comes first in the list, so it
  // alone is marked, with state 1.
  EXPECT_EQ(m_skin.HitTest(1920 - 60, 10), HTMAXBUTTON);
  // Close precedes restore in the list, so the search reset it on the way.
  EXPECT_EQ(m_skin.m_btnClose.m_nState, 0);
  EXPECT_EQ(m_skin.m_btnRestore.m_nState, 1);
  EXPECT_EQ(m_skin.m_btnMaximise.m_nState, 2);
  // Home comes after the found button and is never visited, so it keeps state 2.
  EXPECT_EQ(m_skin.m_btnHome.m_nState, 2);
  EXPECT_EQ(m_skin.HitTest(600, 600), HTCLIENT);
  // A point on no button resets every button in the list.
  for (CSkinButton* btn : m_skin.m_buttons) EXPECT_EQ(btn->m_nState, 0);
}
