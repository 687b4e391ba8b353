/*
 * A test fixture for the skinned frame that registers a "Game" window class whose procedure
 * records every message it receives into the live fixture's list. It then creates, skins and zooms
 * a window of that class, and reads back its rectangles and pixels so tests can check layout and
 * painting.
 */
#include "SkinFixture.h"

namespace {

// Points at the live fixture's m_seen between its constructor and destructor, so messages arriving
// outside a test's lifetime are not recorded.
std::vector<UINT>* g_seen = nullptr;

LRESULT CALLBACK GameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_seen) g_seen->push_back(msg);
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

SkinTest::SkinTest() {
  g_seen = &m_seen;
  // Resources are taken from this process's executable, so SetUpSkin and BitmapPixel load the
  // bitmaps built into the test binary.
  AfxSetResourceHandle(GetModuleHandleA(nullptr));
  WNDCLASSA cls{};
  cls.lpfnWndProc = GameProc;
  cls.lpszClassName = "Game";
  RegisterClassA(&cls);
}

SkinTest::~SkinTest() {
  if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
  g_seen = nullptr;
}

HWND SkinTest::CreateGameWindow(DWORD style) {
  m_hwnd = CreateWindowExA(0, "Game", "Fenlow game", style, 0, 0, 1280, 800, nullptr, nullptr, nullptr, nullptr);
  return m_hwnd;
}

void SkinTest::SkinAndZoom() {
  // A test that made its own window, for example with other styles, keeps it.
  if (!m_hwnd) CreateGameWindow();
  ASSERT_TRUE(m_skin.SetUpSkin());
  ASSERT_TRUE(m_skin.AttachToWindow(CWnd::FromHandle(m_hwnd)));
  ASSERT_TRUE(m_skin.Zoom());
}

RECT SkinTest::WindowRect() const {
  RECT r{};
  GetWindowRect(m_hwnd, &r);
  return r;
}

RECT SkinTest::ClientRect() const {
  RECT r{};
  GetClientRect(m_hwnd, &r);
  // Both corners of the client rectangle are mapped, which turns it into screen coordinates.
  MapWindowPoints(m_hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

COLORREF SkinTest::WindowPixel(int x, int y) const {
  // GetWindowDC covers the non-client area, so (0, 0) is the window's top-left corner rather than
  // the client's.
  HDC dc = GetWindowDC(m_hwnd);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(m_hwnd, dc);
  return c;
}

COLORREF BitmapPixel(UINT nID, int x, int y) {
  CMyBitmap bmp;
  bmp.ReloadFromResource(nID, RT_BITMAP, AfxGetResourceHandle(), 0);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  // The bitmap must be selected into a memory DC before GetPixel can read it, and the old bitmap
  // goes back in before both objects are destroyed.
  CBitmap* old = dc.SelectObject(&bmp);
  const COLORREF c = GetPixel(dc.GetSafeHdc(), x, y);
  dc.SelectObject(old);
  return c;
}
