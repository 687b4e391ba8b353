// The skinned frame's painting: borders straight onto the window, the
// caption through an off-screen strip that is rendered again only when the
// width, the mouse tracking or the window state asks for it.
#include <algorithm>

#include "skin/SkinWin.h"

namespace {

constexpr int kStripWidth = 2500;
constexpr COLORREF kButtonKey = RGB(255, 0, 255);
constexpr UINT kAppIcon = 128;
constexpr POINT kIconOrigin{0, 5};  // x from the left border's width
constexpr int kTitlePointSize = 100;  // tenths of a point
const char kTitleFont[] = "黑体";

// A bitmap selected into a memory DC of its own, to copy bands of rows
// from: a border takes one band per repetition down the window.
class RowSource {
 public:
  RowSource(CMyBitmap& bmp, CDC* pTarget) : m_width(bmp.Width()), m_pTarget(pTarget) {
    m_dc.CreateCompatibleDC(pTarget);
    m_pOld = m_dc.SelectObject(&bmp);
  }
  ~RowSource() { m_dc.SelectObject(m_pOld); }
  RowSource(const RowSource&) = delete;
  RowSource& operator=(const RowSource&) = delete;

  // Copies rows [from, to), full width, 1:1, to (x, y).
  void CopyRows(int x, int y, int from, int to) {
    if (to > from && m_width > 0) m_pTarget->BitBlt(x, y, m_width, to - from, &m_dc, 0, from, SRCCOPY);
  }

 private:
  CDC m_dc;
  CBitmap* m_pOld = nullptr;
  int m_width;
  CDC* m_pTarget;
};

void Stretch(CMyBitmap& bmp, CDC* pDC, int x, int y, int width, int height) {
  if (width <= 0 || height <= 0 || !bmp.Width() || !bmp.Height()) return;
  const RECT part{0, 0, width, height};
  bmp.Draw(pDC, x, y, &part, 0, FALSE, true);
}

}  // namespace

void CSkinWin::DrawCaptionStrip(CDC* pDC, int x, int y, int width) {
  Stretch(m_bmpCaption, pDC, x, y, width, m_captionHeight);
}

void CSkinWin::DrawBottomBorder(CDC* pDC, int x, int y, int width) {
  Stretch(m_bmpBottom, pDC, x, y, width, m_bottomHeight);
}

void CSkinWin::DrawLeftBorder(CDC* pDC, int x, int y, int height) { DrawSideBorder(m_bmpLeft, m_leftTile, pDC, x, y, height); }

void CSkinWin::DrawRightBorder(CDC* pDC, int x, int y, int height) {
  DrawSideBorder(m_bmpRight, m_rightTile, pDC, x, y, height);
}

// The bitmap's top rows, its band repeated down the strip, and its bottom
// rows finishing the strip.
void CSkinWin::DrawSideBorder(CMyBitmap& bmp, POINT tile, CDC* pDC, int x, int y, int height) {
  const int first = static_cast<int>(tile.x), end = static_cast<int>(tile.y), band = end - first;
  const int bh = bmp.Height();
  if (!bmp.GetSafeHandle()) return;
  RowSource rows(bmp, pDC);
  rows.CopyRows(x, y, 0, first);
  const int copies = std::max(0, (height - bh) / band + 1);
  for (int i = 0; i <= copies; ++i) {
    const int top = y + first + i * band;
    rows.CopyRows(x, top, first, first + std::min(band, y + height - top));
  }
  rows.CopyRows(x, y + height - (bh - end), end, bh);
}

void CSkinWin::DrawBorders(CDC* pDC, int x, int y, int width, int height) {
  DrawLeftBorder(pDC, x, y, height);
  DrawRightBorder(pDC, x + width - m_rightWidth, y, height);
  DrawBottomBorder(pDC, x + m_leftWidth, y + height - m_bottomHeight, width - m_rightWidth - m_leftWidth);
}

void CSkinWin::PaintNonClient() {
  RECT rcWindow;
  ::GetWindowRect(m_hWndHooked, &rcWindow);
  const int W = rcWindow.right - rcWindow.left, H = rcWindow.bottom - rcWindow.top;
  CWindowDC dc(CWnd::FromHandle(m_hWndHooked));
  DrawBorders(&dc, 0, 0, W, H);
  if (!m_pMemDC) {
    m_pMemDC = new CDC;
    m_pMemDC->CreateCompatibleDC(&dc);
  }
  // A window wider than the strip gets a wider strip, so that its right
  // end, where the buttons are, is still drawn.
  if (!m_bmpStrip.GetSafeHandle() || m_bmpStrip.Width() < W) CreateStrip(&dc, std::max(kStripWidth, W));
  const bool stateChanged = m_winState != WinStateMinimised && m_winState != m_paintedState;
  if (W != m_cachedWidth || m_hoverHit != 0 || m_pressedHit != 0 || stateChanged) RenderCaption(rcWindow);
  if (stateChanged) m_paintedState = m_winState;
  dc.BitBlt(0, 0, W, m_captionHeight, m_pMemDC, 0, 0, SRCCOPY);
}

void CSkinWin::CreateStrip(CDC* pWindowDC, int width) {
  HBITMAP strip = ::CreateCompatibleBitmap(pWindowDC->GetSafeHdc(), width, m_captionHeight);
  m_pMemDC->SelectObject(strip);
  m_bmpStrip.DeleteObject();
  m_bmpStrip.Attach(strip);
  m_cachedWidth = 0;
}

void CSkinWin::RenderCaption(const RECT& rcWindow) {
  const int W = rcWindow.right - rcWindow.left;
  m_cachedWidth = W;
  DrawCaptionStrip(m_pMemDC, m_leftWidth, 0, W - m_rightWidth - m_leftWidth + 1);
  DrawLeftBorder(m_pMemDC, 0, 0, m_bmpLeft.Height());
  DrawRightBorder(m_pMemDC, W - m_rightWidth, 0, m_bmpRight.Height());
  for (CSkinButton* btn : m_buttons) {
    if (btn == &m_btnMaximise && IsZoomed()) continue;
    if (btn == &m_btnRestore && !IsZoomed()) continue;
    btn->PaintButton(m_pMemDC, rcWindow, kButtonKey, TRUE);
  }
  const int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
  HICON icon = static_cast<HICON>(
      ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kAppIcon), IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
  if (icon) {
    ::DrawIconEx(m_pMemDC->GetSafeHdc(), m_leftWidth + kIconOrigin.x, kIconOrigin.y, icon, cx, cy, 0, nullptr,
                 DI_NORMAL);
    ::DestroyIcon(icon);
  }
  DrawTitle(W);
}

void CSkinWin::DrawTitle(int width) {
  if (m_title.IsEmpty()) CWnd::FromHandle(m_hWndHooked)->GetWindowText(m_title);
  m_pMemDC->SetTextColor(m_bActive ? m_clrTitleActive : m_clrTitleInactive);
  CFont font;
  font.CreatePointFont(kTitlePointSize, kTitleFont);
  CFont* pOldFont = m_pMemDC->SelectObject(&font);
  m_pMemDC->SetBkMode(TRANSPARENT);
  RECT rcTitle{m_ptTitle.x, m_ptTitle.y, width - m_bmpCaption.Width() + m_captionTileEnd, m_captionHeight};
  m_pMemDC->DrawText(m_title, &rcTitle, DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS);
  m_pMemDC->SelectObject(pOldFont);
  font.DeleteObject();
}
