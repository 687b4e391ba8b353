/*
 * Draws and drives a skinned frame around an attached window. SetUpSkin loads the caption, side
 * and bottom images and lays out the caption buttons, and AttachToWindow accepts a window only
 * once that is done. OnMessage then answers the non-client messages itself and hands the others to
 * PassOn. The border sizes read from the images set both the client inset in OnNcCalcSize and the
 * zones that HitTest reports. HitTest also sets the hover frame that each button paints.
 */
#include "skin/SkinWin.h"

namespace {

constexpr UINT kBmpCaption = 158;
constexpr UINT kBmpLeft = 156;
constexpr UINT kBmpRight = 157;
constexpr UINT kBmpBottom = 155;
constexpr int kCaptionTileRows = 4;
constexpr int kButtonTop = 4;
constexpr int kFirstButtonX = 4;
constexpr POINT kTitleOrigin{30, 0};
constexpr COLORREF kTitleColour = RGB(255, 255, 255);
constexpr int kMinTrackWidth = 958;
constexpr int kMinTrackHeight = 576;

BOOL LoadSkinBitmap(CMyBitmap& bmp, UINT nID) {
  return bmp.ReloadFromResource(nID, RT_BITMAP, AfxGetResourceHandle(), RGB(0, 0, 0));
}

// The repeating band of a side border: from the first row to an end row
// (exclusive), at least one row.
POINT TileRange(int first, int end) { return {first, end > first ? end : first + 1}; }

POINT PointFrom(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

CSkinWin::~CSkinWin() {
  if (m_pMemDC) {
    m_pMemDC->DeleteDC();
    delete m_pMemDC;
  }
}

BOOL CSkinWin::SetUpSkin() {
  // Setting up again first releases the images from the last setup, so this may be called more
  // than once.
  if (m_bLoaded) {
    ReleaseImages();
    m_bLoaded = FALSE;
  }
  LoadSkinBitmap(m_bmpCaption, kBmpCaption);
  LoadSkinBitmap(m_bmpLeft, kBmpLeft);
  LoadSkinBitmap(m_bmpRight, kBmpRight);
  LoadSkinBitmap(m_bmpBottom, kBmpBottom);
  m_captionHeight = m_bmpCaption.Height();
  m_leftWidth = m_bmpLeft.Width();
  m_rightWidth = m_bmpRight.Width();
  m_bottomHeight = m_bmpBottom.Height();
  // The caption's band starts at row 0 and takes its first rows.
  m_captionTileEnd = kCaptionTileRows;
  // The sides repeat only the band between the caption rows and the bottom rows. A left image 300
  // high with caption 30 and bottom 20 tiles rows 30 to 280; an empty band still keeps one row, 30
  // to 31.
  m_leftTile = TileRange(m_captionHeight, m_bmpLeft.Height() - m_bottomHeight);
  m_rightTile = TileRange(m_captionHeight, m_bmpRight.Height() - m_bottomHeight);
  LayOutButtons();
  m_ptTitle = kTitleOrigin;
  m_clrTitleActive = m_clrTitleInactive = kTitleColour;
  // AttachToWindow refuses every window until this is set.
  m_bLoaded = TRUE;
  return TRUE;
}

// Restore and maximise share one place; the running x grows once for both.
void CSkinWin::LayOutButtons() {
  struct Layout {
    CSkinButton* button;
    UINT bitmap;
    int code;
    bool sharesNextPlace;
  };
  const Layout layout[] = {
      {&m_btnClose, 159, HTCLOSE, false},       {&m_btnRestore, 160, HTMAXBUTTON, true},
      {&m_btnMaximise, 161, HTMAXBUTTON, false}, {&m_btnMinimise, 162, HTMINBUTTON, false},
      {&m_btnHide, 164, CapCmdHide, false},      {&m_btnSettings, 165, CapCmdSettings, false},
      {&m_btnForum, 166, CapCmdForum, false},    {&m_btnPay, 167, CapCmdPay, false},
      {&m_btnHome, 168, CapCmdHome, false},
  };
  // Laid out again, the buttons are listed once.
  m_buttons.clear();
  // x runs from the window's right edge to a button's right edge. With close 20 wide and restore
  // and maximise 18 each, close sits at 4, restore and maximise both at 24, and minimise at 42.
  int x = kFirstButtonX;
  int sharedWidth = -1;
  for (const Layout& l : layout) {
    l.button->Init(l.bitmap, x, kButtonTop, l.code);
    m_buttons.push_back(l.button);
    const int width = l.button->Width() / l.button->m_nFrames;
    if (l.sharesNextPlace) {
      sharedWidth = width;
      continue;
    }
    x += sharedWidth >= 0 ? sharedWidth : width;
    sharedWidth = -1;
  }
}

void CSkinWin::ReleaseImages() {
  for (CMyBitmap* bmp : {&m_bmpCaption, &m_bmpLeft, &m_bmpRight, &m_bmpBottom}) bmp->DeleteObject();
  for (CSkinButton* btn : {&m_btnClose, &m_btnRestore, &m_btnMaximise, &m_btnMinimise}) btn->DeleteObject();
}

BOOL CSkinWin::AttachToWindow(CWnd* pWnd) {
  if (!pWnd || !pWnd->GetSafeHwnd() || !m_bLoaded) return FALSE;
  AttachHwnd(nullptr);
  const BOOL attached = AttachWnd(pWnd);
  // The system menu style is removed, while m_bSizable is judged from the style as it was read
  // before that change.
  const DWORD style = static_cast<DWORD>(::GetWindowLongA(m_hWndHooked, GWL_STYLE));
  ::SetWindowLongA(m_hWndHooked, GWL_STYLE, static_cast<LONG_PTR>(style & ~WS_SYSMENU));
  // The game window has a thick frame and a minimum size: the player sizes
  // it from its borders and zooms it from the caption.
  m_bSizable = (style & WS_THICKFRAME) != 0;
  return attached;
}

LRESULT CSkinWin::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Once the window is gone, nothing is passed on; without a loaded skin, every message goes to
  // PassOn.
  if (!::IsWindow(m_hWndHooked)) return 0;
  if (!m_bLoaded) return PassOn();
  switch (msg) {
    case WM_SIZE:
      PassOn();
      ::InvalidateRect(m_hWndHooked, nullptr, TRUE);
      PaintNonClient();
      return 0;
    case WM_ACTIVATE:
      m_bActive = wParam == WA_ACTIVE || wParam == WA_CLICKACTIVE;
      PaintNonClient();
      return 0;
    case WM_SETTEXT:
      PassOn();
      m_title = reinterpret_cast<LPCSTR>(lParam);
      // The strip as last rendered shows the old title.
      m_cachedWidth = 0;
      PaintNonClient();
      return 0;
    case WM_SHOWWINDOW:
      // SWP_FRAMECHANGED forces a WM_NCCALCSIZE, so the skin's borders apply before the window is
      // shown.
      if (wParam) ::SetWindowPos(m_hWndHooked, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE);
      PassOn();
      return 0;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    case WM_WINDOWPOSCHANGING: return 0;
    case WM_NCCALCSIZE: return OnNcCalcSize(wParam, lParam);
    case WM_NCHITTEST: return HitTest(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    case WM_NCPAINT: PaintNonClient(); return 0;
    case WM_NCACTIVATE:
      m_bActive = static_cast<BOOL>(wParam);
      PaintNonClient();
      // When deactivating, returning 1 lets the change go ahead; when activating, the value is
      // ignored.
      return wParam ? 0 : 1;
    case WM_NCMOUSEMOVE: OnNcMouseMove(static_cast<int>(wParam), PointFrom(lParam)); return 0;
    case WM_NCLBUTTONDOWN: OnNcLButtonDown(static_cast<int>(wParam), PointFrom(lParam)); return 0;
    // wParam carries the hit code that WM_NCHITTEST gave at that spot, so releasing over a button
    // runs its command.
    case WM_NCLBUTTONUP: RunCaptionCommand(static_cast<int>(wParam)); return 0;
    case WM_NCLBUTTONDBLCLK: OnNcLButtonDblClk(static_cast<int>(wParam)); return 0;
    case WM_NCRBUTTONDOWN: OnNcRButtonDown(static_cast<int>(wParam), PointFrom(lParam)); return 0;
    case WM_NCRBUTTONUP: return 0;
    case WM_COMMAND:
      if (!OnSystemMenuCommand(wParam, lParam)) PassOn();
      return 0;
    case WM_SYSCOMMAND: OnSysCommand(wParam); return 0;
    case WM_INITMENUPOPUP: PassOn(); return 0;
    case WM_SIZING: return 0;
    default: return PassOn();
  }
}

void CSkinWin::OnGetMinMaxInfo(MINMAXINFO* pInfo) {
  // Only raises the minimum; a larger minimum stays as it is.
  if (pInfo->ptMinTrackSize.x < kMinTrackWidth) pInfo->ptMinTrackSize.x = kMinTrackWidth;
  if (pInfo->ptMinTrackSize.y < kMinTrackHeight) pInfo->ptMinTrackSize.y = kMinTrackHeight;
}

LRESULT CSkinWin::OnNcCalcSize(WPARAM wParam, LPARAM lParam) {
  // With wParam FALSE, lParam points at one RECT, not at NCCALCSIZE_PARAMS, so the default
  // handling takes it.
  if (!wParam) {
    PassOn();
    return 0;
  }
  auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
  // This arrives as the window rectangle and leaves as the client rectangle. For 0,0,1000,700 with
  // sides 4, caption 30 and bottom 6, the client becomes 4,30,996,694.
  RECT& client = params->rgrc[0];
  client.left += m_leftWidth;
  client.right -= m_rightWidth;
  client.top += m_captionHeight;
  client.bottom -= m_bottomHeight;
  params->rgrc[1] = client;
  return 0;
}

int CSkinWin::HitTest(int x, int y) {
  RECT rcWindow;
  ::GetWindowRect(m_hWndHooked, &rcWindow);
  const POINT p{x - rcWindow.left, y - rcWindow.top};
  const int W = rcWindow.right - rcWindow.left, H = rcWindow.bottom - rcWindow.top;
  // Buttons are tried in layout order, and each one tried is reset to frame 0. The first under the
  // point shows frame 1 and gives its code, so restore wins where it overlaps maximise.
  for (CSkinButton* btn : m_buttons) {
    btn->SetState(0);
    const RECT r = btn->GetRect(rcWindow);
    if (::PtInRect(&r, p)) {
      btn->SetState(1);
      return btn->m_nCode;
    }
  }
  const RECT icon{m_leftWidth, 5, m_leftWidth + ::GetSystemMetrics(SM_CXSMICON), 5 + ::GetSystemMetrics(SM_CYSMICON)};
  if (::PtInRect(&icon, p)) return HTSYSMENU;
  const int L = m_leftWidth, R = m_rightWidth, T = m_captionHeight, B = m_bottomHeight;
  // Border zones are reported only for a sizable window that is not maximised; the corners are
  // tested before the edges they overlap.
  if (m_bSizable && !IsZoomed()) {
    const struct {
      RECT zone;
      int code;
    } zones[] = {
        {{0, 0, L, T}, HTTOPLEFT},         {{W - R, 0, W, T}, HTTOPRIGHT}, {{0, H - B, L, H}, HTBOTTOMLEFT},
        {{W - R, H - B, W, H}, HTBOTTOMRIGHT}, {{0, T, L, H - B}, HTLEFT},  {{W - R, T, W, H - B}, HTRIGHT},
        {{L, H - B, W - R, H}, HTBOTTOM},   {{L, 0, W - R, B}, HTTOP},
    };
    for (const auto& z : zones) {
      if (::PtInRect(&z.zone, p)) return z.code;
    }
  }
  // The band between the sides, from row 5 down to the client area, drags the window; anything
  // else counts as client.
  const RECT caption{L, 5, W - R, T};
  if (::PtInRect(&caption, p)) return HTCAPTION;
  return HTCLIENT;
}
