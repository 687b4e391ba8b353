// The frame's window commands and states, the caption's mouse handling and
// system commands in every state, with the frame on a window of its own.
#include <gtest/gtest.h>

#include "SkinFixture.h"
#include "desktop/Desktop.h"
#include "skin/SubclassWndMap.h"

namespace {

using SkinCommands = SkinTest;

const RECT kWorkArea{0, 0, 1920, 1040};
const RECT kGameRect{0, 0, 1280, 800};

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

}  // namespace

TEST_F(SkinCommands, ZoomRemembersWhereTheWindowWasAndUnzoomGoesBack) {
  SkinAndZoom();
  EXPECT_EQ(m_skin.m_winState, CSkinWin::WinStateZoomed);
  EXPECT_TRUE(Same(WindowRect(), kWorkArea));
  EXPECT_TRUE(Same(m_skin.m_rcRestore, kGameRect));
  m_skin.Unzoom();
  EXPECT_EQ(m_skin.m_winState, CSkinWin::WinStateNormal);
  EXPECT_TRUE(Same(WindowRect(), kGameRect));
  // Not zoomed, unzoom does nothing.
  MoveWindow(m_hwnd, 100, 50, 1000, 700, TRUE);
  m_skin.Unzoom();
  EXPECT_TRUE(Same(WindowRect(), RECT{100, 50, 1100, 750}));
}

// SC_MAXIMIZE while zoomed zooms again and so remembers the zoomed
// rectangle: the next unzoom leaves the window over the work area.
TEST_F(SkinCommands, MaximiseWhileZoomedMakesTheWorkAreaTheRectangleToGoBackTo) {
  SkinAndZoom();
  SendMessageA(m_hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(Same(m_skin.m_rcRestore, kWorkArea));
  SendMessageA(m_hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_EQ(m_skin.m_winState, CSkinWin::WinStateNormal);
  EXPECT_TRUE(Same(WindowRect(), kWorkArea));
}

TEST_F(SkinCommands, RestoredFromMinimisedTheWindowReturnsToItsStateAndRendersInFull) {
  for (bool zoomed : {true, false}) {
    SkinAndZoom();
    if (!zoomed) m_skin.Unzoom();
    m_skin.PaintNonClient();
    const RECT before = WindowRect();
    SendMessageA(m_hwnd, WM_NCLBUTTONUP, HTMINBUTTON, At(0, 0));
    EXPECT_TRUE(IsIconic(m_hwnd));
    EXPECT_EQ(m_skin.m_winState, CSkinWin::WinStateMinimised);
    SendMessageA(m_hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(m_hwnd));
    EXPECT_EQ(m_skin.m_winState, zoomed ? CSkinWin::WinStateZoomed : CSkinWin::WinStateNormal);
    EXPECT_TRUE(Same(WindowRect(), before));
    EXPECT_EQ(m_skin.m_paintedState, m_skin.m_winState) << "the caption was rendered again";
    DestroyWindow(m_hwnd);
    m_hwnd = nullptr;
  }
}

// The window menu's choices come as WM_COMMAND from the popped-up menu.
TEST_F(SkinCommands, WindowMenuChoicesRunAsTheFramesOwnCommands) {
  SkinAndZoom();
  EXPECT_FALSE(m_skin.OnSystemMenuCommand(SC_RESTORE, reinterpret_cast<LPARAM>(m_hwnd)));
  EXPECT_FALSE(m_skin.OnSystemMenuCommand(10000, 0));
  EXPECT_FALSE(m_skin.OnSystemMenuCommand(MAKEWPARAM(SC_RESTORE, 1), 0));
  SendMessageA(m_hwnd, WM_COMMAND, SC_RESTORE, 0);
  EXPECT_EQ(m_skin.m_winState, CSkinWin::WinStateNormal);
  SendMessageA(m_hwnd, WM_COMMAND, SC_MAXIMIZE, 0);
  EXPECT_EQ(m_skin.m_winState, CSkinWin::WinStateZoomed);
  SendMessageA(m_hwnd, WM_COMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(m_hwnd));
  SendMessageA(m_hwnd, WM_COMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(m_hwnd));
  EXPECT_EQ(m_skin.m_winState, CSkinWin::WinStateZoomed);
  // Close is a system command of the window, without confirmation.
  ClearSeen();
  SendMessageA(m_hwnd, WM_COMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(m_hwnd));
}

TEST_F(SkinCommands, OtherCommandsReachTheWindow) {
  SkinAndZoom();
  ClearSeen();
  SendMessageA(m_hwnd, WM_COMMAND, 10000, 0);
  SendMessageA(m_hwnd, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), reinterpret_cast<LPARAM>(m_hwnd));
  EXPECT_EQ(Seen(), (std::vector<UINT>{WM_COMMAND, WM_COMMAND}));
}

// The pointer over the restore and maximise place gives both the hover
// frame; only a change of the hit code repaints.
TEST_F(SkinCommands, MovingOverTheCaptionTracksTheButtonUnderThePointer) {
  SkinAndZoom();
  SendMessageA(m_hwnd, WM_NCMOUSEMOVE, HTMAXBUTTON, At(1920 - 60, 10));
  EXPECT_EQ(m_skin.m_btnRestore.m_nState, 2);
  EXPECT_EQ(m_skin.m_btnMaximise.m_nState, 2);
  EXPECT_EQ(m_skin.m_btnClose.m_nState, 0);
  EXPECT_EQ(m_skin.m_hoverHit, HTMAXBUTTON);
  EXPECT_EQ(m_skin.m_lastMoveHit, HTMAXBUTTON);
  SendMessageA(m_hwnd, WM_NCMOUSEMOVE, HTCAPTION, At(600, 10));
  EXPECT_EQ(m_skin.m_btnRestore.m_nState, 0);
  EXPECT_EQ(m_skin.m_hoverHit, HTCAPTION);
  EXPECT_EQ(m_skin.m_pressedHit, 0);
}

// A release runs the command of the button under the pointer then, whatever
// was pressed; a release outside the caption's buttons runs nothing.
TEST_F(SkinCommands, AReleaseRunsTheCommandOfWhereItHappens) {
  SkinAndZoom();
  SendMessageA(m_hwnd, WM_NCLBUTTONDOWN, HTMINBUTTON, At(1920 - 90, 10));
  EXPECT_EQ(m_skin.m_pressedHit, HTMINBUTTON);
  SendMessageA(m_hwnd, WM_NCLBUTTONUP, CapCmdHome, At(1920 - 300, 10));
  EXPECT_FALSE(IsIconic(m_hwnd));
  ASSERT_EQ(winsim::Desktop().shellCalls.size(), 1u);
  EXPECT_EQ(winsim::Desktop().shellCalls[0].file, "http://" LORVANE_PORTAL_HOST "/quom");
  EXPECT_EQ(winsim::Desktop().shellCalls[0].verb, "open");
  EXPECT_EQ(winsim::Desktop().shellCalls[0].owner, nullptr);
  EXPECT_EQ(m_skin.m_pressedHit, 0);
  EXPECT_EQ(m_skin.m_hoverHit, 0);
  SendMessageA(m_hwnd, WM_NCLBUTTONDOWN, HTMINBUTTON, At(1920 - 90, 10));
  for (int outside : {HTCLIENT, HTCAPTION, HTNOWHERE, HTBOTTOM}) SendMessageA(m_hwnd, WM_NCLBUTTONUP, outside, At(5, 5));
  EXPECT_FALSE(IsIconic(m_hwnd));
  EXPECT_EQ(winsim::Desktop().shellCalls.size(), 1u);
  EXPECT_EQ(m_skin.m_pressedHit, HTMINBUTTON);
}

TEST_F(SkinCommands, ADoubleClickOnTheCaptionZoomsAndUnzoomsOnlyWhenSizable) {
  SkinAndZoom();
  SendMessageA(m_hwnd, WM_NCLBUTTONDBLCLK, HTCAPTION, At(600, 10));
  EXPECT_EQ(m_skin.m_winState, CSkinWin::WinStateNormal);
  SendMessageA(m_hwnd, WM_NCLBUTTONDBLCLK, HTCLIENT, At(600, 10));
  EXPECT_EQ(m_skin.m_winState, CSkinWin::WinStateNormal);
  SendMessageA(m_hwnd, WM_NCLBUTTONDBLCLK, HTCAPTION, At(600, 10));
  EXPECT_EQ(m_skin.m_winState, CSkinWin::WinStateZoomed);
  m_skin.m_bSizable = FALSE;
  SendMessageA(m_hwnd, WM_NCLBUTTONDBLCLK, HTCAPTION, At(600, 10));
  EXPECT_EQ(m_skin.m_winState, CSkinWin::WinStateZoomed);
}

// Messages for a window that is gone are answered with 0 and go nowhere.
TEST_F(SkinCommands, MessagesAfterTheWindowIsGoneAreAnsweredWithNothing) {
  SkinAndZoom();
  HWND gone = m_hwnd;
  DestroyWindow(gone);
  m_hwnd = nullptr;
  EXPECT_FALSE(m_skin.IsAttached());
  EXPECT_EQ(CSubclassWndMap::GetSubclassWndMap()->FindHook(gone), nullptr);
  for (UINT msg : {WM_NCPAINT, WM_NCHITTEST, WM_SYSCOMMAND, WM_NCLBUTTONUP, WM_SIZE, WM_SETTEXT}) {
    EXPECT_EQ(m_skin.OnMessage(msg, SC_MAXIMIZE, 0), 0) << msg;
  }
}

// Every system command in every state keeps the frame's hook in place (or
// takes it away with the window) and the window where the frame put it.
struct SysCommandCase {
  const char* name;
  WPARAM command;
  const char* script;  // what the user does in a loop the command starts
};

class EverySystemCommand : public SkinTest, public ::testing::WithParamInterface<SysCommandCase> {};

TEST_P(EverySystemCommand, InEveryStateLeavesTheFrameWhole) {
  const SysCommandCase& c = GetParam();
  for (int state : {CSkinWin::WinStateNormal, CSkinWin::WinStateZoomed, CSkinWin::WinStateMinimised}) {
    SkinAndZoom();
    if (state == CSkinWin::WinStateNormal) m_skin.Unzoom();
    if (state == CSkinWin::WinStateMinimised) m_skin.Minimise();
    Script(c.script ? std::vector<std::string>{c.script} : std::vector<std::string>{});
    SendMessageA(m_hwnd, WM_SYSCOMMAND, c.command, 0);
    if (c.command == SC_CLOSE) {
      EXPECT_FALSE(IsWindow(m_hwnd));
      EXPECT_FALSE(m_skin.IsAttached());
    } else {
      EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongA(m_hwnd, GWL_WNDPROC)), &SubclassWndProc) << state;
      EXPECT_EQ(CSubclassWndMap::GetSubclassWndMap()->FindHook(m_hwnd), &m_skin) << state;
      const RECT w = WindowRect();
      if (!IsIconic(m_hwnd)) {
        RECT inside{};
        EXPECT_TRUE(IntersectRect(&inside, &w, &kWorkArea)) << state;
        EXPECT_GE(w.right - w.left, 958) << state;
      }
      DestroyWindow(m_hwnd);
    }
    m_hwnd = nullptr;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EverySystemCommand,
    ::testing::Values(SysCommandCase{"Size", SC_SIZE, "key ESC"},
                      SysCommandCase{"SizeFromTheBottomRight", SC_SIZE + 8, "key ESC"},
                      SysCommandCase{"Move", SC_MOVE, "key ESC"},
                      SysCommandCase{"MoveByTheCaption", SC_MOVE | HTCAPTION, "key ESC"},
                      SysCommandCase{"Minimise", SC_MINIMIZE, nullptr},
                      SysCommandCase{"Maximise", SC_MAXIMIZE, nullptr},
                      SysCommandCase{"Restore", SC_RESTORE, nullptr},
                      SysCommandCase{"KeyMenu", SC_KEYMENU, nullptr},
                      SysCommandCase{"Unknown", 0xF1F0, nullptr},
                      SysCommandCase{"Close", SC_CLOSE, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });
