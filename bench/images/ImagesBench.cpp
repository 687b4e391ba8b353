// Speed of the region builder and of colour-keyed drawing.
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "FrameBench.h"
#include "images/DrawColourKeyed.h"
#include "images/MyBitmap.h"

namespace bench {

// Decodes the artwork on the first call only, through a function-local static. Every later call
// returns the same Image, which is never deleted. GDI+ is started here and never shut down, and
// its token is dropped.
Gdiplus::Image* FrameImage() {
  static Gdiplus::Image* image = [] {
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    std::ifstream in(LORVANE_RESOURCES "/130.png", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // CreateStreamOnHGlobal needs a movable block, and with TRUE the stream frees that block when
    // its last reference is released.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
    ::GlobalUnlock(block);
    IStream* stream = nullptr;
    ::CreateStreamOnHGlobal(block, TRUE, &stream);
    auto* decoded = new Gdiplus::Image(stream);
    stream->Release();
    return decoded;
  }();
  return image;
}

}  // namespace bench

namespace {

// The frame is drawn over this colour, and RegionFromColourKey and DrawColourKeyed are handed it
// as the transparent one.
constexpr COLORREF kKey = RGB(255, 0, 255);

// The frame drawn over the key colour into a screen bitmap: the transparent
// outside (a little under half the pixels) keeps the key.
HBITMAP KeyedFrame() {
  HDC screen = ::GetDC(nullptr);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, bench::kFrameWidth, bench::kFrameHeight);
  HDC dc = ::CreateCompatibleDC(screen);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  HBRUSH key = ::CreateSolidBrush(kKey);
  const RECT all{0, 0, bench::kFrameWidth, bench::kFrameHeight};
  ::FillRect(dc, &all, key);
  ::DeleteObject(key);
  {
    Gdiplus::Graphics graphics(dc);
    graphics.DrawImage(bench::FrameImage(), 0, 0, bench::kFrameWidth, bench::kFrameHeight);
  }
  // GDI+ leaves alpha in the pixels; a plain GDI copy drops it as drawing
  // through a screen DC does.
  HDC clean = ::CreateCompatibleDC(screen);
  HBITMAP opaque = ::CreateCompatibleBitmap(screen, bench::kFrameWidth, bench::kFrameHeight);
  HGDIOBJ oldClean = ::SelectObject(clean, opaque);
  // Black underneath makes SRCPAINT, a bitwise OR, leave each source colour unchanged, so opaque
  // ends up holding the drawn frame with the key around it. The caller owns opaque; every other
  // object made here is freed.
  HBRUSH black = ::CreateSolidBrush(RGB(0, 0, 0));
  ::FillRect(clean, &all, black);
  ::DeleteObject(black);
  ::SetBkColor(clean, RGB(0, 0, 0));
  ::BitBlt(clean, 0, 0, bench::kFrameWidth, bench::kFrameHeight, dc, 0, 0, SRCPAINT);
  ::SelectObject(clean, oldClean);
  ::SelectObject(dc, old);
  ::DeleteDC(clean);
  ::DeleteDC(dc);
  ::DeleteObject(bitmap);
  ::ReleaseDC(nullptr, screen);
  return opaque;
}

void RegionFromColourKey(benchmark::State& state) {
  CMyBitmap bitmap;
  bitmap.Attach(KeyedFrame());
  // Each run builds the region and deletes it inside the timed body, so region handles do not pile
  // up over the loop.
  bench::RunAgainstMemcpy(state, [&] { ::DeleteObject(bitmap.RegionFromColourKey(kKey)); });
}
BENCHMARK(RegionFromColourKey)->UseManualTime()->Unit(benchmark::kMillisecond);

// Times one 129 x 23 colour-keyed copy, taken from (40, 540) of the keyed frame, with the
// library's own clock, so this benchmark reports no memcpy ratio.
void DrawColourKeyedStrip(benchmark::State& state) {
  CMyBitmap strip;
  strip.Attach(KeyedFrame());
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP target = ::CreateCompatibleBitmap(screen, 129, 23);
  HGDIOBJ old = ::SelectObject(dc, target);
  for (auto _ : state)
    DrawColourKeyed(dc, 0, 0, 129, 23, static_cast<HBITMAP>(strip.GetSafeHandle()), 40, 540, kKey, nullptr);
  ::SelectObject(dc, old);
  ::DeleteObject(target);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
}
BENCHMARK(DrawColourKeyedStrip)->Unit(benchmark::kMicrosecond);

}  // namespace
