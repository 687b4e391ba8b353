// Icons drawn into a DC: the image nearest the asked size, scaled, through
// its alpha channel or its mask.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gdi/DibFormat.h"
#include "gdi/GdiObjects.h"
#include "gdi/IconPixels.h"
#include "gdi/Paint.h"
#include "gdiplus/PngDecoder.h"
#include "win32/Icons.h"
#include "win32/Unsupported.h"
#include "win32/WinUser.h"

using namespace winsim;
using namespace winsim::gdi;

namespace {

// Straight-alpha BGRA pixels of one icon image, top row first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;
};

// Reads a DIB icon image: header, colour table, colour bits, then a 1-bit mask of the same width
// and height. It fails if the header is rejected or the data is shorter than those parts.
bool DecodeDibIcon(const IconImage& image, Pixels& out) {
  BITMAPINFOHEADER h;
  if (image.size < sizeof h) return false;
  std::memcpy(&h, image.data, sizeof h);
  h.biHeight /= 2;  // the colour image, then the mask of the same size
  DibFormat colourFormat;
  DWORD masks[3] = {};
  if (!colourFormat.Read(h, masks)) return false;
  const size_t tableBytes = static_cast<size_t>(colourFormat.colourCount) * 4;
  const int maskStride = Surface::StrideFor(colourFormat.width, 1);
  // Both images' sizes come from the halved height, e.g. 32x32 at 8 bits with biClrUsed zero: 40 +
  // 1024 + (32 + 4) * 32 = 2216 bytes.
  const size_t needed = h.biSize + tableBytes + static_cast<size_t>(colourFormat.stride + maskStride) * static_cast<size_t>(colourFormat.height);
  if (image.size < needed) return false;
  // The colour table starts right after the header, at biSize, and the pixel bits start right
  // after the table.
  auto colours = colourFormat.NewSurface(reinterpret_cast<const RGBQUAD*>(image.data + h.biSize));
  const uint8_t* bits = image.data + h.biSize + tableBytes;
  std::memcpy(colours->Bits(), bits, static_cast<size_t>(colourFormat.stride * colourFormat.height));
  const uint8_t* mask = bits + colourFormat.stride * colourFormat.height;
  bool hasAlpha = false;
  out = {colourFormat.width, colourFormat.height, {}};
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const Argb c = colours->Colour(x, y);
      // Only a 32-bit colour image can report alpha, since Colour drops it at other depths; a
      // single nonzero alpha byte switches the whole image to its own alpha below.
      hasAlpha |= (c >> 24) != 0;
      // The mask is read bottom row first, most significant bit leftmost; a set bit makes the
      // pixel transparent.
      const bool transparent = (mask[(out.height - 1 - y) * maskStride + (x >> 3)] >> (7 - (x & 7))) & 1;
      // Transparent pixels keep their colour with alpha 0; all the others become fully opaque.
      out.argb.push_back(transparent ? RgbOf(c) : 0xFF000000u | c);
    }
  // 32-bit images carry their own alpha; the mask serves the others.
  if (hasAlpha)
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) out.argb[static_cast<size_t>(y * out.width + x)] = colours->Colour(x, y);
  return true;
}

bool Decode(const IconImage& image, Pixels& out) {
  // Data with a PNG signature goes to the PNG decoder; anything else is taken as a DIB.
  if (IsPng(image.data, image.size)) return DecodePng(image.data, image.size, out.width, out.height, out.argb);
  return DecodeDibIcon(image, out);
}

}  // namespace

bool winsim::gdi::IconPixels(HICON icon, int size, int& width, int& height, std::vector<uint32_t>& argb) {
  IconObject* object = FindIcon(icon);
  if (!object || object->images.empty()) return false;
  Pixels pixels;
  // The one size serves as both width and height when choosing the image.
  if (!Decode(*NearestImage(*object, size, size), pixels)) return false;
  width = pixels.width, height = pixels.height;
  argb = std::move(pixels.argb);
  return true;
}

extern "C" BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT,
                                  HBRUSH hbrFlickerFreeDraw, UINT diFlags) {
  DeviceContext* dc = FindDC(hdc);
  IconObject* icon = FindIcon(hIcon);
  if (!dc || !icon || icon->images.empty()) return FALSE;
  // Only DI_NORMAL drawing (image and mask) onto a DC with a surface is done; a flicker-free brush
  // is refused as well.
  if (hbrFlickerFreeDraw || (diFlags & DI_NORMAL) != DI_NORMAL || !dc->surface) {
    WINSIM_UNSUPPORTED("icons drawn other than normally onto a surface");
    return FALSE;
  }
  // A zero size falls back to the icon's size. If that is zero too, the system icon metrics choose
  // the image and the decoded image is drawn at its own size.
  if (!cxWidth) cxWidth = icon->width;
  if (!cyWidth) cyWidth = icon->height;
  const IconImage* chosen = NearestImage(*icon, cxWidth ? cxWidth : GetSystemMetrics(SM_CXICON),
                                         cyWidth ? cyWidth : GetSystemMetrics(SM_CYICON));
  Pixels pixels;
  if (!Decode(*chosen, pixels)) return FALSE;
  const int w = cxWidth ? cxWidth : pixels.width, h = cyWidth ? cyWidth : pixels.height;
  const RECT r = DeviceRect(*dc, {xLeft, yTop, xLeft + w, yTop + h});
  for (int y = r.top; y < r.bottom; ++y) {
    // Nearest-neighbour scaling maps each device pixel back to the source, e.g. drawing a 16-pixel
    // image 32 wide, device column 5 past the left edge reads source column 5 * 16 / 32 = 2.
    const int sy = (y - dc->origin.y - yTop) * pixels.height / h;
    for (int x = r.left; x < r.right; ++x) {
      const int sx = (x - dc->origin.x - xLeft) * pixels.width / w;
      const uint32_t p = pixels.argb[static_cast<size_t>(sy * pixels.width + sx)];
      // The pixels are straight alpha, so the colour and its alpha go to BlendPixel separately.
      BlendPixel(*dc->surface, x, y, RgbOf(p), p >> 24);
    }
  }
  return TRUE;
}
