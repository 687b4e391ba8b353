// Window regions from a key colour in every pixel format the skin may hold.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Fixtures.h"
#include "images/MyBitmap.h"

using namespace fixtures;

namespace {

// The key colour: every '.' of a pattern is painted with it, and the region must leave those
// pixels out.
constexpr COLORREF kKey = RGB(255, 0, 255);
// The ink colour for '#', which the region must cover; its green differs from the key in every
// format tested.
constexpr COLORREF kInk = RGB(0, 128, 0);

// A colour as a colour table holds it: blue, green, red, 0 in memory.
DWORD TableEntry(COLORREF c) { return (DWORD{GetRValue(c)} << 16) | (DWORD{GetGValue(c)} << 8) | GetBValue(c); }

// A DIB section of the format with the pattern drawn in ('.' key, '#' ink).
HBITMAP Section(int bits, const std::vector<std::string>& rows, COLORREF key = kKey, COLORREF ink = kInk) {
  // Width comes from the first row, so all rows must be as long and there must be at least one
  // row.
  const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  // Header followed by room for 256 table entries, so one block serves as a BITMAPINFO for every
  // depth: 16 bits reads three channel masks from the table, and 1, 4 and 8 bits read a colour
  // table from it.
  struct {
    BITMAPINFOHEADER header;
    DWORD table[256];
  } info{};
  // A positive height makes the section bottom-up. 16 bits uses BI_BITFIELDS so that the masks
  // below apply; every other depth is BI_RGB.
  info.header = {sizeof(BITMAPINFOHEADER), w, h, 1, static_cast<WORD>(bits), static_cast<DWORD>(bits == 16 ? BI_BITFIELDS : BI_RGB), 0, 0, 0, 0, 0};
  // The usual 5-6-5 layout: five bits of red at the top, six of green, five of blue.
  if (bits == 16) info.table[0] = 0xF800, info.table[1] = 0x07E0, info.table[2] = 0x001F;
  // Palette formats get a two-entry table, index 0 the key and 1 the ink, so each of the two
  // colours SetPixel draws has an exact entry.
  if (bits <= 8) info.table[0] = TableEntry(key), info.table[1] = TableEntry(ink), info.header.biClrUsed = 2;
  void* pixels = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, section);
  // Drawing through a memory DC lets GDI put each colour into the section's own format, so no
  // per-format byte packing is written here.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) SetPixel(dc, x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#' ? ink : key);
  // The section is selected out before the DC goes, so it is free to be attached to a CMyBitmap.
  SelectObject(dc, old);
  DeleteDC(dc);
  return section;
}

// The region as the same kind of pattern.
std::vector<std::string> Pattern(HRGN region, int w, int h) {
  // Every point starts as '.' and becomes '#' if PtInRegion finds it in the region, so the result
  // reads back like the input pattern.
  std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (PtInRegion(region, x, y)) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
  RECT box{};
  // The box check runs only for a non-empty region. It catches rectangles lying outside the
  // bitmap, which the per-pixel probe above never visits.
  if (GetRgnBox(region, &box) != NULLREGION) {
    EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= w && box.bottom <= h) << "nothing outside the bitmap";
  }
  return rows;
}

// For width 201, row one has ink at every even x (101 one-pixel runs), and row two is row one
// shifted left with ink appended (99 single pixels and a final run of two). That gives 201
// rectangles over just 2 rows.
std::vector<std::string> Alternating(int width) {
  std::string row;
  for (int x = 0; x < width; ++x) row += x % 2 ? '.' : '#';
  return {row, row.substr(1) + "#"};
}

TEST(RegionFromColourKey, CoversExactlyThePixelsThatDifferFromTheKeyInEveryFormat) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"all key", {"....", "...."}},
      {"no key", {"####", "####", "####"}},
      {"runs to the right edge, single pixels", {".#.#", "##.#", "#..."}},
      {"more runs than rows", Alternating(201)},
  };
  // 1 and 4 bits are left out here; the empty-region test below covers them.
  for (int bits : {8, 16, 24, 32}) {
    for (const Case& c : cases) {
      CMyBitmap bitmap;
      bitmap.Attach(Section(bits, c.rows));
      const int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
      // Counted after Attach, so only what RegionFromColourKey itself leaves allocated shows up;
      // the region is deleted before the second count.
      const Live before = Live::Now();
      HRGN region = bitmap.RegionFromColourKey(kKey);
      ASSERT_NE(region, nullptr);
      EXPECT_EQ(Pattern(region, w, h), c.rows) << bits << " bits, " << c.name;
      DeleteObject(region);
      EXPECT_EQ(Live::Now(), before) << "all working memory is freed";
    }
  }
}

// Key and ink are each other with red and blue exchanged: a key read in the
// wrong byte order takes the ink for the key.
TEST(RegionFromColourKey, RedAndBlueOfTheKeyAreNotExchanged) {
  const std::vector<std::string> rows = {".#.#", "##.."};
  const COLORREF warm = RGB(200, 40, 16), cold = RGB(16, 40, 200);
  for (int bits : {8, 16, 24, 32}) {
    // Each colour serves once as key and once as ink, so reading red and blue in swapped order
    // fails in one of the two runs.
    for (auto [key, ink] : {std::pair{warm, cold}, std::pair{cold, warm}}) {
      CMyBitmap bitmap;
      bitmap.Attach(Section(bits, rows, key, ink));
      HRGN region = bitmap.RegionFromColourKey(key);
      EXPECT_EQ(Pattern(region, 4, 2), rows) << bits << " bits, key " << std::hex << key;
      DeleteObject(region);
    }
  }
}

// A COLORREF with a bit set above blue equals no colour read from the pixels, so the region covers
// the whole bitmap; only 24 and 32 bits are checked.
TEST(RegionFromColourKey, AKeyWithAHighByteMatchesNoPixel) {
  const std::vector<std::string> rows = {"..#", "#.."};
  for (int bits : {24, 32}) {
    CMyBitmap bitmap;
    bitmap.Attach(Section(bits, rows));
    HRGN region = bitmap.RegionFromColourKey(0x01000000 | kKey);
    EXPECT_EQ(Pattern(region, 3, 2), (std::vector<std::string>{"###", "###"})) << bits;
    DeleteObject(region);
  }
}

// The resource's bottom-right pixel is the key colour, hence the single '.' in the expected
// pattern.
TEST(RegionFromColourKey, AScreenBitmapGivesTheRegionOfItsPixels) {
  CMyBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadFromResource(kBitmap24, RT_BITMAP, nullptr, 0));
  HRGN region = bitmap.RegionFromColourKey(kKey);
  EXPECT_EQ(Pattern(region, 3, 2), (std::vector<std::string>{"###", "##."}));
  DeleteObject(region);
}

// A region is defined for 8, 16, 24 and 32 bits per pixel only; the others
// give an empty one, and nothing is read past their pixels.
TEST(RegionFromColourKey, FormatsWithFewerBitsGiveAnEmptyRegion) {
  // 64 pixels of one bit make 8 bytes per row, times 8 rows. Each 0x0F byte gives four clear bits
  // then four set bits.
  const std::vector<uint8_t> stripes(64 / 8 * 8, 0x0F);
  const std::vector<std::string> rows = {"#..#....", "########"};
  // A monochrome bitmap from CreateBitmap and 1-bit and 4-bit sections, all with fewer than 8 bits
  // per pixel.
  for (HBITMAP source : {CreateBitmap(64, 8, 1, 1, stripes.data()), Section(1, rows), Section(4, rows)}) {
    CMyBitmap bitmap;
    bitmap.Attach(source);
    BITMAP bm{};
    // The depth is read only to name the case in failure messages.
    ASSERT_TRUE(bitmap.GetBitmap(&bm));
    const Live before = Live::Now();
    HRGN region = bitmap.RegionFromColourKey(kKey);
    ASSERT_NE(region, nullptr);
    RECT box{};
    EXPECT_EQ(GetRgnBox(region, &box), NULLREGION) << bm.bmBitsPixel << " bits";
    DeleteObject(region);
    EXPECT_EQ(Live::Now(), before) << "all working memory is freed";
  }
}

// With nothing attached, a region still comes back; it is empty, and the caller still deletes it.
TEST(RegionFromColourKey, AnEmptyObjectGivesAnEmptyRegion) {
  CMyBitmap bitmap;
  HRGN region = bitmap.RegionFromColourKey(kKey);
  RECT box{};
  EXPECT_EQ(GetRgnBox(region, &box), NULLREGION);
  DeleteObject(region);
}

}  // namespace
