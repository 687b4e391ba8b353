// The screen as a person sees it: the desktop's colour, then every visible
// top-level window from the bottom of the z-order up, each from its own
// surface, layered ones blended by their alpha or keyed by their colour.
// A live front end recomposes only the damaged parts of the screen, so each
// window is composed a row span at a time, with plain copies where it is
// opaque.
#include <algorithm>

#include "Desktop.h"
#include "gdi/Surface.h"
#include "gdi/WinGdi.h"
#include "win32/Window.h"

namespace winsim {

namespace {

constexpr Argb kDesktopColour = 0xFF008080u;  // RGB(0, 128, 128)
constexpr Argb kOpaque = 0xFF000000u;

uint32_t Blend(Argb premultiplied, uint32_t under) {
  const uint32_t keep = 255 - (premultiplied >> 24);
  uint32_t out = kOpaque;
  for (int shift = 0; shift < 24; shift += 8)
    out |= std::min<uint32_t>(255, ((premultiplied >> shift) & 0xFF) + (((under >> shift) & 0xFF) * keep + 127) / 255) << shift;
  return out;
}

// What the window shows at a pixel of its own surface, premultiplied; alpha
// 0 where it shows nothing.
Argb Shown(const Window& w, const Surface& s, int x, int y) {
  const Argb own = kOpaque | RgbOf(s.Colour(x, y));
  if (!(w.exStyle & WS_EX_LAYERED)) return own;
  if (w.layeredUpdated) return s.Raw(x, y);
  if (!w.layeredAttributes) return 0;
  if ((w.layeredFlags & LWA_COLORKEY) && RgbOf(own) == ArgbFromColorRef(w.layeredKey)) return 0;
  if (!(w.layeredFlags & LWA_ALPHA)) return own;
  Argb out = 0;
  for (int shift = 0; shift < 32; shift += 8) out |= ((((own >> shift) & 0xFF) * w.layeredAlpha + 127) / 255) << shift;
  return out;
}

const Surface* Content(const Window& w) {
  if ((w.exStyle & WS_EX_LAYERED) && w.layeredUpdated) return w.layeredSurface.get();
  return w.surface.get();
}

// How a window's pixels reach the screen; each way has a row loop of its own.
enum class Way { Opaque, PerPixelAlpha, ColourKey, General, Nothing };

Way WayOf(const Window& w, const Surface& s) {
  if (s.bitsPerPixel != 32) return Way::General;
  if (!(w.exStyle & WS_EX_LAYERED)) return Way::Opaque;
  if (w.layeredUpdated) return Way::PerPixelAlpha;
  if (!w.layeredAttributes) return Way::Nothing;
  if (w.layeredFlags & LWA_ALPHA) return Way::General;
  return (w.layeredFlags & LWA_COLORKEY) ? Way::ColourKey : Way::Opaque;
}

// One row span: `count` pixels of the window's row from `x` on, over `to`.
void ComposeSpan(const Window& w, const Surface& s, Way way, int x, int y, int count, uint32_t* to) {
  const uint32_t* from = way == Way::General ? nullptr : s.Row32(y) + x;
  switch (way) {
    case Way::Opaque:
      for (int i = 0; i < count; ++i) to[i] = kOpaque | from[i];
      return;
    case Way::PerPixelAlpha:
      for (int i = 0; i < count; ++i) {
        const Argb p = from[i];
        if ((p >> 24) == 255) to[i] = p;
        else if (p != 0) to[i] = Blend(p, to[i]);
      }
      return;
    case Way::ColourKey: {
      const Argb key = ArgbFromColorRef(w.layeredKey);
      for (int i = 0; i < count; ++i)
        if (RgbOf(from[i]) != key) to[i] = kOpaque | from[i];
      return;
    }
    case Way::General:
      for (int i = 0; i < count; ++i) to[i] = Blend(Shown(w, s, x + i, y), to[i]);
      return;
    case Way::Nothing: return;
  }
}

void ComposeWindow(uint32_t* screen, int screenWidth, const RECT& area, const Window& w) {
  const Surface* s = Content(w);
  if (!s) return;
  const Way way = WayOf(w, *s);
  const int left = std::max<int>(area.left, w.window.left), top = std::max<int>(area.top, w.window.top);
  const int right = std::min<int>(area.right, w.window.left + s->width);
  const int bottom = std::min<int>(area.bottom, w.window.top + s->height);
  if (way == Way::Nothing || left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y)
    ComposeSpan(w, *s, way, left - w.window.left, y - w.window.top, right - left,
                screen + static_cast<size_t>(y) * static_cast<size_t>(screenWidth) + static_cast<size_t>(left));
}

RECT OnScreen(RECT area) {
  const DesktopState& d = Desktop();
  area.left = std::max<LONG>(area.left, 0), area.top = std::max<LONG>(area.top, 0);
  area.right = std::min<LONG>(area.right, d.screenWidth), area.bottom = std::min<LONG>(area.bottom, d.screenHeight);
  return area;
}

}  // namespace

void ComposeArea(uint32_t* screen, RECT area) {
  const int width = Desktop().screenWidth;
  area = OnScreen(area);
  if (area.left >= area.right || area.top >= area.bottom) return;
  for (LONG y = area.top; y < area.bottom; ++y) {
    uint32_t* row = screen + static_cast<size_t>(y) * static_cast<size_t>(width);
    std::fill(row + area.left, row + area.right, kDesktopColour);
  }
  const std::vector<HWND> order = TopLevelZOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Window* w = FindWindowObject(*it);
    if (w && IsReallyVisible(w) && !w->minimized()) ComposeWindow(screen, width, area, *w);
  }
}

std::vector<uint32_t> ComposeScreen() {
  const DesktopState& d = Desktop();
  std::vector<uint32_t> pixels(static_cast<size_t>(d.screenWidth) * static_cast<size_t>(d.screenHeight));
  ComposeArea(pixels.data(), {0, 0, d.screenWidth, d.screenHeight});
  return pixels;
}

bool LayeredWindowHitsPoint(HWND hwnd, POINT screen) {
  const Window* w = FindWindowObject(hwnd);
  if (!w) return false;
  const Surface* s = Content(*w);
  const int x = screen.x - w->window.left, y = screen.y - w->window.top;
  if (!s || !s->Contains(x, y)) return false;
  return (Shown(*w, *s, x, y) >> 24) != 0;
}

}  // namespace winsim
