// Fonts and text: DrawTextA for single lines, with alignment, ellipses and
// the DC's colours and background mode.
#include <cstring>

#include "gdi/GdiObjects.h"
#include "gdi/Paint.h"
#include "gdi/TextRenderer.h"
#include "win32/CodePage.h"
#include "win32/Unsupported.h"

using namespace winsim;
using namespace winsim::gdi;

namespace {

// These are the only DrawTextA flags handled; any other bit makes the call fail.
constexpr UINT kSupportedFormat = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP |
                                  DT_CALCRECT | DT_NOPREFIX | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS;

std::u32string CodePoints(LPCSTR text, int count) {
  // A negative count means the text runs up to its terminating NUL.
  const std::string ansi = count < 0 ? std::string(text) : std::string(text, static_cast<size_t>(count));
  const std::u16string wide = AnsiToUtf16(ansi);
  std::u32string out;
  for (size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    // A high surrogate followed by another unit is joined with it, e.g. 0xD83D then 0xDE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; a high surrogate at the very end stays as it is.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size()) c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
    out.push_back(c);
  }
  return out;
}

// "&x" marks a mnemonic and "&&" stands for "&".
std::u32string WithoutPrefixes(const std::u32string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Each & is dropped and the character after it is kept, whatever that character is; a final &
    // is kept.
    if (text[i] == U'&' && i + 1 < text.size()) ++i;
    out.push_back(text[i]);
  }
  return out;
}

// The longest start of the text that fits with "..." after it. Cut at a
// word, it ends where a word ends when some word fits whole.
std::u32string Ellipsized(TextRenderer& r, const std::u32string& text, int width, bool atWord) {
  if (r.Width(text) <= width) return text;
  std::u32string cut = text;
  while (!cut.empty() && r.Width(cut + U"...") > width) cut.pop_back();
  // The cut splits a word when neither the last kept character nor the first removed one is a
  // space. For example, "hello world" cut to "hello wo" is mid-word, so word mode falls back to
  // "hello" before the ellipsis is added.
  const bool midWord = cut.size() < text.size() && text[cut.size()] != U' ' && !cut.empty() && cut.back() != U' ';
  const size_t blank = cut.find_last_of(U' ');
  if (atWord && midWord && blank != std::u32string::npos) cut.resize(blank);
  while (atWord && !cut.empty() && cut.back() == U' ') cut.pop_back();
  return cut + U"...";
}

const LOGFONTA& FontOf(const DeviceContext& dc) {
  // A DC without a known font measures text with a zero-initialised LOGFONTA.
  static const LOGFONTA fallback{};
  FontObject* f = FindFont(dc.font);
  return f ? f->logFont : fallback;
}

}  // namespace

extern "C" HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf) {
  if (!lplf) return nullptr;
  auto font = std::make_unique<FontObject>();
  font->logFont = *lplf;
  return static_cast<HFONT>(AddObject(std::move(font)));
}

extern "C" BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
  DeviceContext* dc = FindDC(hdc);
  // Unlike DrawTextA, this function refuses a negative count.
  if (!dc || !lpString || c < 0 || !psizl) return FALSE;
  TextRenderer& r = TextRenderer::For(FontOf(*dc));
  *psizl = {r.Width(CodePoints(lpString, c)), r.Metrics().Height()};
  return TRUE;
}

extern "C" int WINAPI DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !lpchText || !lprc) return 0;
  // Only single-line layouts are drawn.
  if ((format & ~kSupportedFormat) || !(format & DT_SINGLELINE)) {
    WINSIM_UNSUPPORTED("text formats other than single lines");
    return 0;
  }
  TextRenderer& r = TextRenderer::For(FontOf(*dc));
  const FontMetrics m = r.Metrics();
  std::u32string text = CodePoints(lpchText, cchText);
  if (!(format & DT_NOPREFIX)) text = WithoutPrefixes(text);
  const RECT box = *lprc;
  if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) {
    // Ellipses are applied before DT_CALCRECT, so the measured width is that of the shortened
    // text.
    text = Ellipsized(r, text, box.right - box.left, (format & DT_WORD_ELLIPSIS) != 0);
  }
  const int width = r.Width(text);
  if (format & DT_CALCRECT) {
    // DT_CALCRECT resizes the rectangle from its left and top edges and draws nothing.
    lprc->right = lprc->left + width;
    lprc->bottom = lprc->top + m.Height();
    return m.Height();
  }
  // The text is centred, right-aligned or left-aligned; when both DT_CENTER and DT_RIGHT are set,
  // centring wins.
  const int x = (format & DT_CENTER) ? (box.left + box.right - width) / 2 : (format & DT_RIGHT) ? box.right - width : box.left;
  const int top = (format & DT_VCENTER) ? (box.top + box.bottom - m.Height()) / 2
                  : (format & DT_BOTTOM) ? box.bottom - m.Height()
                                         : box.top;
  if (dc->surface) {
    // The opaque background covers only the text's own box, not the whole rectangle.
    if (dc->bkMode == OPAQUE) FillSolid(*dc, {x, top, x + width, top + m.Height()}, ArgbFromColorRef(dc->bkColour));
    // DT_NOCLIP replaces the box with a rectangle spanning the 16-bit coordinate range.
    RECT clip = DeviceRect(*dc, (format & DT_NOCLIP) ? RECT{-32768, -32768, 32767, 32767} : box);
    // The text is drawn from its baseline, one ascent below the line's top, in surface
    // coordinates.
    r.Draw(*dc->surface, clip, x + dc->origin.x, top + m.ascent + dc->origin.y, text, ArgbFromColorRef(dc->textColour));
  } else {
    WINSIM_UNSUPPORTED("text on the display or an information context");
  }
  // For vertically aligned text the result is the distance from the box's top to the bottom of the
  // line; otherwise it is the line height.
  return (format & (DT_VCENTER | DT_BOTTOM)) ? top + m.Height() - box.top : m.Height();
}
