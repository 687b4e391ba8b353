// Layered windows: content given with per-pixel alpha (UpdateLayeredWindow)
// or the window's own drawing seen through a colour key or a constant alpha
// (SetLayeredWindowAttributes). The compositor shows what these leave.
#include <algorithm>

#include "desktop/ScreenDamage.h"
#include "gdi/GdiObjects.h"
#include "win32/WinBase.h"
#include "win32/Unsupported.h"
#include "win32/Window.h"

using namespace winsim;
using namespace winsim::gdi;

namespace {

// Multiplies each of the four channels by factor / 255, rounding to nearest: 0xFF at factor 128
// gives (255 * 128 + 127) / 255 = 128.
Argb Scaled(Argb p, unsigned factor) {
  Argb out = 0;
  for (int shift = 0; shift < 32; shift += 8) out |= ((((p >> shift) & 0xFF) * factor + 127) / 255) << shift;
  return out;
}

// The pixel as the layered window shows it, premultiplied.
Argb LayeredPixel(Argb source, COLORREF key, const BLENDFUNCTION& blend, DWORD flags) {
  // A pixel whose colour matches the key vanishes entirely, whatever its alpha.
  if ((flags & ULW_COLORKEY) && RgbOf(source) == ArgbFromColorRef(key)) return 0;
  // ULW_OPAQUE ignores both the per-pixel and the constant alpha.
  if (flags & ULW_OPAQUE) return 0xFF000000u | source;
  // Without per-pixel alpha the source counts as opaque, so the constant alpha below premultiplies
  // every channel uniformly.
  if (blend.AlphaFormat != AC_SRC_ALPHA) source = 0xFF000000u | source;
  return blend.SourceConstantAlpha == 255 ? source : Scaled(source, blend.SourceConstantAlpha);
}

// The content, written into the window's previous content when that has the
// size.
std::shared_ptr<Surface> Capture(std::shared_ptr<Surface> out, const DeviceContext& src, POINT from, SIZE size,
                                 COLORREF key, const BLENDFUNCTION& blend, DWORD flags) {
  const Surface& s = *src.surface;
  const int left = from.x + src.origin.x, top = from.y + src.origin.y;
  // Tells whether the source rectangle lies wholly inside the source surface; if it does not, some
  // destination pixels get no source.
  const bool covered = left >= 0 && top >= 0 && left + size.cx <= s.width && top + size.cy <= s.height;
  // The previous content is reused when its size matches. It is cleared only when part of it will
  // go unwritten, since a covering source overwrites every pixel and a fresh surface is already
  // zero.
  if (!out || out->width != size.cx || out->height != size.cy) out = Surface::Create(size.cx, size.cy, 32);
  else if (!covered) std::fill_n(out->storage.get(), static_cast<size_t>(out->stride / 4) * static_cast<size_t>(size.cy), 0u);
  // Premultiplied pixels at full opacity are taken as they are.
  const bool asTheyAre = flags == ULW_ALPHA && blend.AlphaFormat == AC_SRC_ALPHA && blend.SourceConstantAlpha == 255;
  // first and last bound the destination columns that have source pixels; rows outside the source
  // are skipped, so they stay transparent.
  const int first = std::max(0, -left), last = std::min<int>(size.cx, s.width - left);
  for (int y = 0; y < size.cy && first < last; ++y) {
    const int sy = top + y;
    if (sy < 0 || sy >= s.height) continue;
    uint32_t* row = out->Row32(y);
    const uint32_t* source = s.Row32(sy) + left;
    // The asTheyAre case copies the row verbatim; any other combination goes pixel by pixel
    // through LayeredPixel.
    if (asTheyAre) std::copy(source + first, source + last, row + first);
    else
      for (int x = first; x < last; ++x) row[x] = LayeredPixel(source[x], key, blend, flags);
  }
  return out;
}

// Moves and/or resizes the window without changing its z-order or activation; with neither given,
// nothing is called.
void Place(HWND hwnd, const POINT* position, const SIZE* size) {
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (!position) flags |= SWP_NOMOVE;
  if (!size) flags |= SWP_NOSIZE;
  if (position || size)
    SetWindowPos(hwnd, nullptr, position ? position->x : 0, position ? position->y : 0, size ? size->cx : 0,
                 size ? size->cy : 0, flags);
}

}  // namespace

extern "C" BOOL WINAPI UpdateLayeredWindow(HWND hWnd, HDC, POINT* pptDst, SIZE* psize, HDC hdcSrc, POINT* pptSrc,
                                           COLORREF crKey, BLENDFUNCTION* pblend, DWORD dwFlags) {
  Window* w = FindWindowObject(hWnd);
  // A window whose layering was set up with attributes takes no content
  // until its layered style is cleared and set again.
  if (!w || !(w->exStyle & WS_EX_LAYERED) || w->layeredAttributes || (dwFlags & ULW_ALPHA && !pblend)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Without a source DC only the position and size change; the content stays as it was.
  if (!hdcSrc) {
    Place(hWnd, pptDst, psize);
    return TRUE;
  }
  DeviceContext* src = FindDC(hdcSrc);
  if (!src || !src->surface || src->surface->bitsPerPixel != 32) {
    if (src && src->surface) WINSIM_UNSUPPORTED("layered content that is not 32 bits per pixel");
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Defaults: the window's own size, source origin 0,0, and a blend with full constant alpha and
  // no per-pixel alpha.
  const SIZE size = psize ? *psize : SIZE{w->width(), w->height()};
  const BLENDFUNCTION blend = pblend ? *pblend : BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0};
  // The old content is handed to Capture so that its buffer can be reused.
  auto content = Capture(std::move(w->layeredSurface), *src, pptSrc ? *pptSrc : POINT{0, 0}, size, crKey, blend, dwFlags);
  Place(hWnd, pptDst, psize);
  // SetWindowPos may send messages to window code, so the window is looked up again rather than
  // trusting the earlier pointer.
  if (!(w = FindWindowObject(hWnd))) return FALSE;
  w->layeredSurface = std::move(content);
  w->layeredUpdated = true;
  w->layeredFlags = dwFlags;
  DamageScreen(w->window);
  return TRUE;
}

extern "C" BOOL WINAPI SetLayeredWindowAttributes(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Switching to attributes drops any UpdateLayeredWindow content, and layeredAttributes makes
  // later UpdateLayeredWindow calls fail.
  w->layeredAttributes = true;
  w->layeredUpdated = false;
  w->layeredSurface.reset();
  // Only the colour bits of the key and the two LWA flags are kept.
  w->layeredKey = crKey & 0x00FFFFFF;
  w->layeredAlpha = bAlpha;
  w->layeredFlags = dwFlags & (LWA_COLORKEY | LWA_ALPHA);
  return TRUE;
}
