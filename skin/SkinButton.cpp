/*
 * Loads a button's frame strip, keeps its place measured from the window's right edge, and draws
 * the frame that m_nState selects.
 */
#include "skin/SkinButton.h"

BOOL CSkinButton::Init(UINT nIDBitmap, int x, int y, int nCode) {
  ReloadFromResource(nIDBitmap, RT_BITMAP, AfxGetResourceHandle(), RGB(0, 0, 0));
  m_rcPos = {x, y, x + Width() / m_nFrames, y + Height()};
  m_nCode = nCode;
  return TRUE;
}

RECT CSkinButton::GetRect(const RECT& rcWindow) const {
  const int width = rcWindow.right - rcWindow.left;
  // Mirrors x about the width: with a width of 800 and m_rcPos left 4, right 24, the button spans
  // x 776 to 796.
  return {width - m_rcPos.right, m_rcPos.top, width - m_rcPos.left, m_rcPos.bottom};
}

void CSkinButton::PaintButton(CDC* pDC, const RECT& rcWindow, COLORREF crKey, BOOL bUseKey) {
  if (!GetSafeHandle()) return;
  const RECT r = GetRect(rcWindow);
  const int frameWidth = r.right - r.left;
  const RECT part{frameWidth * m_nState, 0, frameWidth * (m_nState + 1), Height()};
  Draw(pDC, r.left, r.top, &part, crKey, bUseKey, false);
}
