/*
 * Implements Surface's pixel access for each supported depth. Raw values are read and written with
 * that depth's bit and byte packing. Colour and SetColour turn raw values into 0xAARRGGBB and
 * back, through the colour table or one of the 16-bit layouts. Create allocates the zeroed storage
 * that every accessor indexes through the row order fixed there, and ScreenCopy combines Colour
 * and SetRaw to convert any surface to 32 bits.
 */
#include "Surface.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace winsim {

namespace {

// Widens a 5- or 6-bit channel to 8 bits by repeating its top bits below it, so full scale stays
// full: 31 gives 248 | 7 = 255, and 63 gives 252 | 3 = 255.
uint32_t Expand(uint32_t value, int bits) { return bits == 5 ? (value << 3) | (value >> 2) : (value << 2) | (value >> 4); }

Argb From16(uint32_t v, bool rgb565) {
  // 5-6-5 keeps red in bits 11 to 15 with a 6-bit green; 5-5-5 has red in bits 10 to 14 with a
  // 5-bit green.
  const uint32_t r = rgb565 ? (v >> 11) & 0x1F : (v >> 10) & 0x1F;
  const uint32_t g = rgb565 ? Expand((v >> 5) & 0x3F, 6) : Expand((v >> 5) & 0x1F, 5);
  const uint32_t b = v & 0x1F;
  return (Expand(r, 5) << 16) | (g << 8) | Expand(b, 5);
}

// Squared distance in RGB with alpha ignored; squares are enough for comparing.
int Distance(Argb a, Argb b) {
  const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
  const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
  const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

}  // namespace

void Surface::Free::operator()(uint32_t* p) const { std::free(p); }

std::shared_ptr<Surface> Surface::Create(int width, int height, int bitsPerPixel, bool bottomUp) {
  auto s = std::make_shared<Surface>();
  s->width = width;
  s->height = height;
  s->bitsPerPixel = bitsPerPixel;
  s->stride = StrideFor(width, bitsPerPixel);
  s->bottomUp = bottomUp;
  const size_t words = static_cast<size_t>(s->stride / 4) * static_cast<size_t>(height);
  // At least one word is allocated, so even an empty surface has storage; an allocation failure
  // throws.
  s->storage.reset(static_cast<uint32_t*>(std::calloc(words ? words : 1, sizeof(uint32_t))));
  if (!s->storage) throw std::bad_alloc();
  // Only monochrome surfaces get a table here; 4- and 8-bit ones have none until a caller fills
  // colours.
  if (bitsPerPixel == 1) s->colours = {0x000000, 0xFFFFFF};
  return s;
}

uint32_t Surface::Pack16(Argb c, bool rgb565) {
  const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  // Channels are truncated to their top bits, not rounded.
  return rgb565 ? ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3) : ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
}

std::shared_ptr<Surface> Surface::ScreenCopy(const Surface& from) {
  auto copy = Create(from.width, from.height, 32);
  for (int y = 0; y < from.height; ++y)
    for (int x = 0; x < from.width; ++x) copy->SetRaw(x, y, RgbOf(from.Colour(x, y)));
  return copy;
}

uint32_t Surface::RawPacked(int x, int y) const {
  const uint8_t* row = Row(y);
  switch (bitsPerPixel) {
    // Bits run most significant first, so pixel 0 is bit 7 of byte 0.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    // Even pixels sit in the high nibble and odd ones in the low nibble.
    case 4: return (row[x >> 1] >> (x & 1 ? 0 : 4)) & 0xFu;
    case 8: return row[x];
    // Multi-byte pixels are stored little-endian, lowest byte first.
    case 16: return static_cast<uint32_t>(row[x * 2] | (row[x * 2 + 1] << 8));
    case 24: return static_cast<uint32_t>(row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16));
    default: return Row32(y)[x];
  }
}

void Surface::SetRawPacked(int x, int y, uint32_t value) {
  uint8_t* row = Row(y);
  switch (bitsPerPixel) {
    case 1: {
      const uint8_t bit = static_cast<uint8_t>(0x80u >> (x & 7));
      // Any nonzero value sets the bit.
      row[x >> 3] = value ? (row[x >> 3] | bit) : (row[x >> 3] & static_cast<uint8_t>(~bit));
      break;
    }
    case 4: {
      const unsigned shift = x & 1 ? 0 : 4;
      row[x >> 1] = static_cast<uint8_t>((row[x >> 1] & ~(0xFu << shift)) | ((value & 0xFu) << shift));
      break;
    }
    case 8: row[x] = static_cast<uint8_t>(value); break;
    case 16:
      row[x * 2] = static_cast<uint8_t>(value);
      row[x * 2 + 1] = static_cast<uint8_t>(value >> 8);
      break;
    case 24:
      row[x * 3] = static_cast<uint8_t>(value);
      row[x * 3 + 1] = static_cast<uint8_t>(value >> 8);
      row[x * 3 + 2] = static_cast<uint8_t>(value >> 16);
      break;
    default: Row32(y)[x] = value; break;
  }
}

Argb Surface::Colour(int x, int y) const {
  const uint32_t raw = Raw(x, y);
  switch (bitsPerPixel) {
    case 1:
    case 4:
    // An index past the colour table reads as black with alpha 0.
    case 8: return raw < colours.size() ? colours[raw] : 0;
    case 16: return From16(raw, rgb565);
    default: return raw;
  }
}

void Surface::SetColour(int x, int y, Argb colour) {
  switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8: {
      uint32_t best = 0;
      // The nearest entry wins, with ties going to the lower index because the comparison is
      // strict; an empty table stores index 0.
      for (uint32_t i = 1; i < colours.size(); ++i)
        if (Distance(colours[i], colour) < Distance(colours[best], colour)) best = i;
      SetRaw(x, y, best);
      break;
    }
    case 16: SetRaw(x, y, Pack16(colour, rgb565)); break;
    case 24: SetRaw(x, y, RgbOf(colour)); break;
    default: SetRaw(x, y, colour); break;
  }
}

}  // namespace winsim
