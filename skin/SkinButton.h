// CSkinButton: one caption button of the skinned frame. The object is the
// button's image, a strip of equal frames side by side, and knows the
// button's place (anchored to the window's right edge), its hit code and
// the frame it shows. It is not a window: the frame tests, draws and tracks it.
#pragma once

#include "images/MyBitmap.h"

class CSkinButton : public CMyBitmap {
 public:
  CSkinButton() = default;

  // Loads the image and places the button x pixels from the window's right
  // edge to its own right edge, y from the top.
  BOOL Init(UINT nIDBitmap, int x, int y, int nCode);
  // The button's rectangle relative to the top-left corner of a window of
  // the given rectangle's width.
  RECT GetRect(const RECT& rcWindow) const;
  // Draws the current frame at the button's place.
  void PaintButton(CDC* pDC, const RECT& rcWindow, COLORREF crKey, BOOL bUseKey);
  void SetState(int nState) { m_nState = nState; }

  int m_nCode = -2;
  RECT m_rcPos{};
  int m_nFrames = 3;
  int m_nState = 0;
};
