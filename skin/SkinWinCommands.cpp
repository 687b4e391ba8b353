// The skinned frame's behaviour: the mouse over the caption and borders,
// the caption buttons' commands, zoom, unzoom and minimise, and the window
// menu.
#include <cstdio>

#include "launcher/CloseBtnDlg.h"
#include "launcher/Endpoints.h"
#include "launcher/LorvaneApp.h"
#include "launcher/LorvaneDlg.h"
#include "skin/SkinWin.h"

// The default handling runs first for a border's sizing hit or for the caption of an unzoomed
// window, and the hover tracking below still runs after it. GetRect is given the window rectangle,
// so the screen point is made window-relative first; a point at screen (510, 312) in a window at
// (500, 300) becomes (10, 12).
void CSkinWin::OnNcMouseMove(int nHit, POINT pt) {
  if (IsSizingHit(nHit) || (nHit == HTCAPTION && !IsZoomed())) PassOn();
  m_hoverHit = nHit;
  RECT rcWindow;
  ::GetWindowRect(m_hWndHooked, &rcWindow);
  const POINT p{pt.x - rcWindow.left, pt.y - rcWindow.top};
  // Every button is visited: restore and maximise share a place, and both
  // show the hover frame.
  for (CSkinButton* btn : m_buttons) {
    btn->SetState(0);
    const RECT r = btn->GetRect(rcWindow);
    if (::PtInRect(&r, p)) {
      btn->SetState(2);
      m_hoverHit = btn->m_nCode;
    }
  }
  // A move ends any press, so the caption is no longer drawn as pressed once the mouse moves.
  m_pressedHit = 0;
  // The frame is repainted only when the hit code changes, not on every move inside one area.
  // m_lastMoveHit starts at -1, so the first move always paints.
  if (nHit != m_lastMoveHit) {
    PaintNonClient();
    m_lastMoveHit = nHit;
  }
}

void CSkinWin::OnNcLButtonDown(int nHit, POINT pt) {
  // The press is painted before the message is passed on, because for a caption or border hit the
  // default handling takes over the move or the sizing.
  m_pressedHit = m_hoverHit = nHit;
  PaintNonClient();
  // A zoomed window's caption is kept from the default handling, so the window cannot be dragged
  // off the work area.
  if (IsSizingHit(nHit) || (nHit == HTCAPTION && !IsZoomed())) {
    PassOn();
  } else if (nHit == HTSYSMENU) {
    TrackSystemMenu(pt.x, pt.y);
  }
}

void CSkinWin::OnNcLButtonDblClk(int nHit) {
  // Only a double-click on the caption of a sizable frame toggles the zoom.
  if (nHit != HTCAPTION || !m_bSizable) return;
  if (IsZoomed()) {
    Unzoom();
  } else {
    Zoom();
  }
  // Hover and press are cleared so that no caption button stays lit after the window changes size.
  ResetTracking();
}

void CSkinWin::OnNcRButtonDown(int nHit, POINT pt) {
  if (nHit == HTCAPTION) TrackSystemMenu(pt.x, pt.y);
}

// Both tracked hits go to 0, and the repaint then shows every button in its plain frame.
void CSkinWin::ResetTracking() {
  m_pressedHit = m_hoverHit = 0;
  PaintNonClient();
}

// Turns the hit code of a clicked caption button into its action. Every path returns TRUE,
// including an unknown code.
BOOL CSkinWin::RunCaptionCommand(int nHit) {
  CLorvaneDlg* pMain = theApp.m_pMainDlg;
  switch (nHit) {
    case HTCLOSE: {
      CCloseBtnDlg dlg;
      // The window is closed only if the confirmation dialog returns IDOK. Either way the method
      // returns before ResetTracking.
      if (dlg.DoModal() == IDOK) ::SendMessageA(m_hWndHooked, WM_CLOSE, 0, 0);
      return TRUE;
    }
    case HTMINBUTTON: Minimise(); break;
    case HTMAXBUTTON:
      if (IsZoomed()) {
        Unzoom();
      } else {
        Zoom();
      }
      break;
    case CapCmdSettings:
      // Without a main dialog, Settings and Hide do nothing, but the tracking is still reset.
      if (pMain) pMain->ShowCommandMenu();
      break;
    case CapCmdHide:
      if (pMain) pMain->HideToTray();
      break;
    case CapCmdForum: OpenPage(kForumUrl); break;
    case CapCmdPay: {
      char url[256];
      // The pay address is formatted with the main dialog's server id, or 0 when there is none.
      // snprintf cuts the result to 255 characters.
      std::snprintf(url, sizeof url, kPayServerUrlFormat, pMain ? pMain->m_nServerId : 0);
      OpenPage(url);
      break;
    }
    case CapCmdHome: OpenPage(kHomePageUrl); break;
    // A code with no command returns at once, with no repaint.
    default: return TRUE;
  }
  ResetTracking();
  return TRUE;
}

void CSkinWin::OpenPage(LPCSTR url) { ::ShellExecuteA(nullptr, "open", url, nullptr, nullptr, SW_SHOWNORMAL); }

// The current rectangle is saved for Unzoom. The state is set before the move, so the messages
// sent during the move already see a zoomed window. A work area of (0, 0, 1920, 1040) gives
// MoveWindow(0, 0, 1920, 1040).
BOOL CSkinWin::Zoom() {
  RECT rcWork;
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
  ::GetWindowRect(m_hWndHooked, &m_rcRestore);
  m_winState = WinStateZoomed;
  ::MoveWindow(m_hWndHooked, rcWork.left, rcWork.top, rcWork.right - rcWork.left, rcWork.bottom - rcWork.top, TRUE);
  ::UpdateWindow(m_hWndHooked);
  return TRUE;
}

BOOL CSkinWin::Unzoom() {
  // A window that is not zoomed is left where it is.
  if (!IsZoomed()) return TRUE;
  ::MoveWindow(m_hWndHooked, m_rcRestore.left, m_rcRestore.top, m_rcRestore.right - m_rcRestore.left,
               m_rcRestore.bottom - m_rcRestore.top, TRUE);
  m_winState = WinStateNormal;
  ::UpdateWindow(m_hWndHooked);
  return TRUE;
}

BOOL CSkinWin::Minimise() {
  // m_paintedState keeps the state the window had before this, and the restore later returns to
  // that state.
  m_winState = WinStateMinimised;
  ::ShowWindow(m_hWndHooked, SW_MINIMIZE);
  return TRUE;
}

BOOL CSkinWin::TrackSystemMenu(int x, int y) {
  CWnd* pWnd = CWnd::FromHandle(m_hWndHooked);
  // GetSystemMenu(FALSE) gives the window's own menu. Shown as a plain popup, that menu sends its
  // choice back as WM_COMMAND, which OnSystemMenuCommand handles.
  pWnd->GetSystemMenu(FALSE)->TrackPopupMenu(0, x, y, pWnd);
  return TRUE;
}

// The window menu popped up as an ordinary popup menu sends its choice as
// WM_COMMAND.
BOOL CSkinWin::OnSystemMenuCommand(WPARAM wParam, LPARAM lParam) {
  // A control's notification carries its handle in lParam, whereas a menu choice carries 0.
  if (lParam != 0) return FALSE;
  CMenu* pMenu = CWnd::FromHandle(m_hWndHooked)->GetSystemMenu(FALSE);
  const int count = static_cast<int>(pMenu->GetMenuItemCount());
  int pos = 0;
  while (pos < count && pMenu->GetMenuItemID(pos) != wParam) ++pos;
  // An ID that is not in the window menu is left for the caller, which receives FALSE.
  if (pos == count) return FALSE;
  if (wParam == SC_MAXIMIZE) {
    Zoom();
  } else if (wParam == SC_MINIMIZE) {
    Minimise();
  } else if (wParam == SC_RESTORE && IsZoomed()) {
    Unzoom();
  } else if (wParam == SC_RESTORE && m_winState == WinStateMinimised) {
    ::ShowWindow(m_hWndHooked, SW_RESTORE);
    // The window returns to the state it was last painted in before it was minimised.
    m_winState = m_paintedState;
    PaintNonClient();
  } else {
    ::SendMessageA(m_hWndHooked, WM_SYSCOMMAND, wParam, lParam);
  }
  return TRUE;
}

// Maximise and restore requests from the window itself go through the same zoom logic as the
// caption and menu. Every other request is passed on.
void CSkinWin::OnSysCommand(WPARAM wParam) {
  if (wParam == SC_MAXIMIZE) {
    Zoom();
  } else if (wParam == SC_RESTORE && IsZoomed()) {
    Unzoom();
  } else if (wParam == SC_RESTORE && m_winState == WinStateMinimised) {
    RestoreFromMinimised();
  } else {
    PassOn();
  }
}

// The next paint renders the caption in full.
void CSkinWin::RestoreFromMinimised() {
  ::ShowWindow(m_hWndHooked, SW_RESTORE);
  m_winState = m_paintedState;
  // Marking the painted state as minimised makes PaintNonClient see a change. For example, a
  // restored state of normal differs from minimised, so the caption is rendered in full.
  m_paintedState = WinStateMinimised;
  PaintNonClient();
}
