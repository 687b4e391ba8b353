// The skinned frame on a window of its own in this process, set up from the
// program's resources as the game window sets it up.
#pragma once

#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "framework.h"
#include "skin/SkinWin.h"

class SkinTest : public DesktopTest {
 protected:
  static constexpr DWORD kGameStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

  SkinTest();
  ~SkinTest() override;

  // A window with the game window's styles, 1280 x 800 at (0, 0).
  HWND CreateGameWindow(DWORD style = kGameStyle);
  // Set up, attached and zoomed, as the game window does it.
  void SkinAndZoom();
  RECT WindowRect() const;
  RECT ClientRect() const;  // screen coordinates
  // The colour of a pixel of the window, non-client area included, in
  // window coordinates.
  COLORREF WindowPixel(int x, int y) const;
  // The messages that reached the window's own procedure.
  const std::vector<UINT>& Seen() const { return m_seen; }
  void ClearSeen() { m_seen.clear(); }

  HWND m_hwnd = nullptr;
  CSkinWin m_skin;

 private:
  std::vector<UINT> m_seen;
};

// The colour of a shipped bitmap resource's pixel.
COLORREF BitmapPixel(UINT nID, int x, int y);
