// The skin's window region from a key colour, over bitmaps of every format
// the platform makes: DIB sections of 1, 4, 8, 16, 24 and 32 bits (colour
// tables, masks and row orders included), device bitmaps of 1 and 32 bits,
// and bitmaps compatible with the screen or with a monochrome memory DC.
//
// Input (read from its end by FuzzedDataProvider): the kind of bitmap, its
// size, format and key colour; the rest is its pixels, repeated to fill it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "images/MyBitmap.h"

namespace {

// Every format's row layouts, strides and runs show at this size; larger
// bitmaps cost far more per input.
constexpr int kLargestSide = 64;
constexpr WORD kDibBits[] = {1, 4, 8, 16, 24, 32};
constexpr DWORD kMasks[][3] = {{0xF800, 0x07E0, 0x001F}, {0xFF0000, 0xFF00, 0xFF}, {0x7C00, 0x03E0, 0x001F}};

enum class Kind { Section, DeviceBitmap, ScreenCompatible, MonochromeCompatible, kMaxValue = MonochromeCompatible };

struct Info {
  BITMAPINFOHEADER header;
  DWORD table[256];  // colours, or the three masks of BI_BITFIELDS
};

// The rest of the input, repeated to fill `size` bytes.
void Fill(FuzzedDataProvider& provider, void* pixels, size_t size) {
  const std::vector<uint8_t> pattern = provider.ConsumeRemainingBytes<uint8_t>();
  auto* out = static_cast<uint8_t*>(pixels);
  for (size_t i = 0; i < size && !pattern.empty(); ++i) out[i] = pattern[i % pattern.size()];
}

size_t Stride(int width, int bits, int alignBits) {
  return ((static_cast<size_t>(width) * static_cast<size_t>(bits) + alignBits - 1) / alignBits) * (alignBits / 8);
}

HBITMAP Section(FuzzedDataProvider& provider, int width, int height, WORD bits) {
  Info info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = provider.ConsumeBool() ? -height : height;
  info.header.biPlanes = 1;
  info.header.biBitCount = bits;
  info.header.biCompression = provider.ConsumeBool() ? BI_BITFIELDS : BI_RGB;
  info.header.biClrUsed = provider.ConsumeIntegralInRange<DWORD>(0, 256);
  if (info.header.biCompression == BI_BITFIELDS) {
    std::memcpy(info.table, kMasks[provider.ConsumeIntegralInRange<size_t>(0, 2)], sizeof kMasks[0]);
  } else {
    const DWORD step = provider.ConsumeIntegral<DWORD>();
    for (DWORD i = 0; i < 256; ++i) info.table[i] = step * i;
  }
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (bitmap) Fill(provider, pixels, Stride(width, bits, 32) * static_cast<size_t>(height));
  return bitmap;
}

HBITMAP DeviceBitmap(FuzzedDataProvider& provider, int width, int height) {
  const UINT bits = provider.ConsumeBool() ? 32 : 1;
  const bool initialised = provider.ConsumeBool();
  // The caller's rows are 16-bit aligned.
  std::vector<uint8_t> rows(Stride(width, static_cast<int>(bits), 16) * static_cast<size_t>(height));
  Fill(provider, rows.data(), rows.size());
  return CreateBitmap(width, height, 1, bits, initialised ? rows.data() : nullptr);
}

// A bitmap of the DC's format with the input's pixels copied in.
HBITMAP Compatible(FuzzedDataProvider& provider, HDC dc, int width, int height) {
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  Info info{};
  info.header = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* pixels = nullptr;
  HBITMAP source = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels, nullptr, 0);
  Fill(provider, pixels, Stride(width, 32, 32) * static_cast<size_t>(height));
  HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFrom = SelectObject(from, source), oldTo = SelectObject(to, bitmap);
  BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY);
  SelectObject(from, oldFrom);
  SelectObject(to, oldTo);
  DeleteDC(from);
  DeleteDC(to);
  DeleteObject(source);
  return bitmap;
}

HBITMAP Bitmap(FuzzedDataProvider& provider, int width, int height) {
  switch (provider.ConsumeEnum<Kind>()) {
    case Kind::Section: return Section(provider, width, height, provider.PickValueInArray(kDibBits));
    case Kind::DeviceBitmap: return DeviceBitmap(provider, width, height);
    case Kind::ScreenCompatible: {
      HDC screen = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
      HBITMAP bitmap = Compatible(provider, screen, width, height);
      DeleteDC(screen);
      return bitmap;
    }
    case Kind::MonochromeCompatible: {
      HDC memory = CreateCompatibleDC(nullptr);
      HBITMAP bitmap = Compatible(provider, memory, width, height);
      DeleteDC(memory);
      return bitmap;
    }
  }
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  const int width = provider.ConsumeIntegralInRange(1, kLargestSide);
  const int height = provider.ConsumeIntegralInRange(1, kLargestSide);
  const COLORREF key = provider.ConsumeIntegral<COLORREF>();
  HBITMAP handle = Bitmap(provider, width, height);
  if (!handle) return 0;
  CMyBitmap bitmap;
  bitmap.Attach(handle);
  HRGN region = bitmap.RegionFromColourKey(key);
  // Never null, and never wider than the bitmap.
  if (!region) std::abort();
  RECT box{};
  if (GetRgnBox(region, &box) != NULLREGION && (box.left < 0 || box.top < 0 || box.right > width || box.bottom > height)) {
    std::abort();
  }
  DeleteObject(region);
  return 0;
}
