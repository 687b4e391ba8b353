/*
 * Reads a .bmp file whole, checks its headers, and converts its rows into a top-down PngImage of
 * opaque 0xFFRRGGBB pixels. Every rejected file, whether short, not "BM", not plain 24-bit, of
 * zero size or truncated, gives the empty PngImage(0, 0, {}).
 */
#include "BitmapFile.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace testing_support {

namespace {

// Little-endian read of 2 or 4 bytes, highest byte first: bytes 36 00 00 00 at offset 10 give
// 0x36, which is 54.
uint32_t Le(const std::vector<unsigned char>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
  return v;
}

}  // namespace

PngImage ReadBitmapFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file header (14 bytes) and at least the classic info header (40).
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return PngImage(0, 0, {});
  const size_t offset = Le(b, 10, 4);
  // The cast keeps the sign, since a negative stored height marks a top-down file.
  const int width = static_cast<int32_t>(Le(b, 18, 4));
  const int storedHeight = static_cast<int32_t>(Le(b, 22, 4));
  const uint32_t bitCount = Le(b, 28, 2), compression = Le(b, 30, 4);
  const int height = std::abs(storedHeight);
  if (bitCount != 24 || compression != 0 || width <= 0 || height == 0) return PngImage(0, 0, {});
  // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes, so the stride is 16.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  // The whole pixel array must lie inside the file before any byte of it is read.
  if (offset + stride * static_cast<size_t>(height) > b.size()) return PngImage(0, 0, {});
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // With a positive height the file stores the bottom row first, so output row 0 comes from the
    // last stored row.
    const int row = storedHeight > 0 ? height - 1 - y : y;
    const size_t at = offset + stride * static_cast<size_t>(row);
    for (int x = 0; x < width; ++x) {
      const size_t p = at + static_cast<size_t>(x) * 3;  // blue, green, red
      // Bytes are stored blue, green, red, and alpha is forced to 0xFF because the format carries
      // none.
      pixels.push_back(0xFF000000u | (uint32_t{b[p + 2]} << 16) | (uint32_t{b[p + 1]} << 8) | b[p]);
    }
  }
  return PngImage(width, height, std::move(pixels));
}

}  // namespace testing_support
