// Text drawn with real glyphs: single lines, centred vertically, cut with an
// ellipsis when too long, in the DC's text colour and background mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/Windows.h"

namespace {

struct Canvas {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap;
  HGDIOBJ previous;
  HFONT font;
  HGDIOBJ previousFont;
  Canvas(int w, int h) {
    bitmap = CreateCompatibleBitmap(GetDC(nullptr), w, h);
    previous = SelectObject(dc, bitmap);
    LOGFONTA lf{};
    lf.lfHeight = -13;  // 10 points at 96 dpi
    std::strcpy(lf.lfFaceName, "SimHei");
    font = CreateFontIndirectA(&lf);
    previousFont = SelectObject(dc, font);
  }
  ~Canvas() {
    SelectObject(dc, previousFont);
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // The columns and rows that hold the colour, as a box.
  RECT Extent(COLORREF c, int w, int h) {
    RECT r{w, h, -1, -1};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (GetPixel(dc, x, y) == c) r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x), std::max<LONG>(r.bottom, y)};
    return r;
  }
};

constexpr UINT kCaption = DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS;

TEST(Text, CaptionTextIsCentredVerticallyAndStaysInItsRectangle) {
  Canvas c(200, 32);
  SetTextColor(c.dc, RGB(255, 255, 255));
  SetBkMode(c.dc, TRANSPARENT);
  RECT rc{30, 0, 120, 32};
  const int bottom = DrawTextA(c.dc, "Duskmere \xe6\x9a\xae\xe6\xb9\x96 42", -1, &rc, kCaption);
  const RECT ink = c.Extent(RGB(255, 255, 255), 200, 32);
  ASSERT_GE(ink.right, ink.left) << "no glyph drawn";
  EXPECT_GE(ink.left, 30);
  EXPECT_LT(ink.right, 120);
  // The ink sits in the middle: as much room above as below, give or take
  // the face's descent.
  EXPECT_NEAR(ink.top, 31 - ink.bottom, 5);
  EXPECT_GT(bottom, 16);
  EXPECT_LE(bottom, 32);
}

// A text cut to a room of some share of its width: which starts of it may
// stand before the "...".
struct EllipsisCase {
  const char* name;
  const char* text;
  int roomPercent;
  UINT format;
  bool wholeWordsOnly;
};

class Ellipsis : public ::testing::TestWithParam<EllipsisCase> {};

// It is the longest allowed start of the text that fits with "..." after it.
TEST_P(Ellipsis, KeepsTheLongestStartThatFitsWithinTheRectangle) {
  const EllipsisCase& p = GetParam();
  const std::string text = p.text;
  const int width = 300, height = 32;
  // Draws into a fresh canvas and returns its pixels.
  auto render = [&](const std::string& s, int right, UINT format) {
    Canvas c(width, height);
    SetTextColor(c.dc, RGB(255, 255, 255));
    SetBkMode(c.dc, TRANSPARENT);
    RECT rc{0, 0, right, height};
    DrawTextA(c.dc, s.c_str(), -1, &rc, format);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(c.dc, x, y));
    return pixels;
  };
  Canvas measure(1, 1);
  auto widthOf = [&](const std::string& s) {
    SIZE size{};
    GetTextExtentPoint32A(measure.dc, s.c_str(), static_cast<int>(s.size()), &size);
    return static_cast<int>(size.cx);
  };
  const int room = widthOf(text) * p.roomPercent / 100;
  auto allowed = [&](size_t n) { return !p.wholeWordsOnly || (text[n] == ' ' && text[n - 1] != ' '); };
  size_t expected = 0;
  for (size_t n = 1; n < text.size(); ++n) {
    if (allowed(n) && widthOf(text.substr(0, n) + "...") <= room) expected = n;
  }
  ASSERT_GT(expected, 0u);
  const auto cut = render(text, room, DT_SINGLELINE | DT_VCENTER | p.format);
  EXPECT_EQ(render(text.substr(0, expected) + "...", width, DT_SINGLELINE | DT_VCENTER), cut)
      << "expected the cut after " << text.substr(0, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Ellipsis,
    ::testing::Values(
        EllipsisCase{"AtAnyCharacter", "A caption much longer than the room it is given", 50, DT_END_ELLIPSIS, false},
        EllipsisCase{"AtTheEndOfAWord", "A caption much longer than the room it is given", 50, DT_WORD_ELLIPSIS, true},
        EllipsisCase{"InsideAWordThatCannotFitWhole", "Overlongsinglewordcaption and more", 40, DT_WORD_ELLIPSIS,
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Text, AnOpaqueBackgroundFillsBehindTheText) {
  Canvas c(100, 20);
  SetBkColor(c.dc, RGB(0, 0, 200));
  SetBkMode(c.dc, OPAQUE);
  RECT rc{0, 0, 100, 20};
  DrawTextA(c.dc, "Hi", -1, &rc, DT_SINGLELINE);
  EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(0, 0, 200));
  EXPECT_EQ(GetPixel(c.dc, 90, 0), RGB(0, 0, 0));
}

}  // namespace
