/*
 * Scans UTF-8 HTML once, left to right, reading each tag with its attributes and gathering the
 * text between tags into the title or the open link. Character references are decoded by Decoded,
 * through EntityValue and AppendCodePoint. Blanks in the title and in each link's text are
 * collapsed only when that text is finished. Comments and the bodies of script, style, iframe and
 * noframes elements are jumped over, so their text and tags never count.
 */
#include "HtmlReader.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>

#include "win32/CodePage.h"

namespace winsim::browser {

namespace {

std::string Lower(std::string_view text) {
  std::string out;
  for (char c : text) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// A character reference's code point, in UTF-8; one that names no character
// gives the replacement character.
void AppendCodePoint(std::string& out, unsigned long cp) {
  // Zero, values past U+10FFFF and surrogate code points become U+FFFD. Above U+FFFF the value is
  // split into a surrogate pair before conversion to UTF-8; e.g. U+1F600 gives 0xD83D and 0xDE00.
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) cp = 0xFFFD;
  std::u16string units;
  if (cp < 0x10000) {
    units.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
  out += Utf16ToUtf8(units);
}

std::optional<unsigned long> EntityValue(std::string_view name) {
  static const std::map<std::string, unsigned long, std::less<>> named = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
  if (name.size() > 1 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    std::string digits(name.substr(hex ? 2 : 1));
    // A numeric reference with no digits, as in "&#x;", or with more than eight is rejected, which
    // keeps the value within unsigned long; a trailing non-digit also rejects it.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    char* end = nullptr;
    unsigned long value = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    if (*end) return std::nullopt;
    return value;
  }
  if (auto it = named.find(name); it != named.end()) return it->second;
  return std::nullopt;
}

// Text with "&name;" and "&#n;" decoded; an unknown entity stays as written.
std::string Decoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    size_t semicolon = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
    std::optional<unsigned long> value;
    // Only a ';' within ten characters of the '&' ends a reference, so names of at most nine
    // characters are tried; "&amp;" is decoded, while an '&' far from any ';' is copied as it is.
    if (semicolon != std::string_view::npos && semicolon - i <= 10) value = EntityValue(text.substr(i + 1, semicolon - i - 1));
    if (!value) {
      out.push_back(text[i]);
      continue;
    }
    AppendCodePoint(out, *value);
    i = semicolon;
  }
  return out;
}

std::string Collapsed(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (IsBlank(c)) {
      // A run of blanks becomes one space, and only between words. Leading blanks are dropped
      // because out is still empty, and trailing ones because no word follows them, so "  a \n b
      // " gives "a b".
      blank = !out.empty();
      continue;
    }
    if (blank) out.push_back(' ');
    blank = false;
    out.push_back(c);
  }
  return out;
}

struct Tag {
  std::string name;  // lower case, "/a" for an end tag
  std::map<std::string, std::string> attributes;
  size_t end = 0;  // just past the '>'
};

// The tag at `at` ('<'); attribute values decoded.
Tag ReadTag(std::string_view html, size_t at) {
  Tag tag;
  size_t i = at + 1;
  size_t nameEnd = i;
  while (nameEnd < html.size() && !IsBlank(html[nameEnd]) && html[nameEnd] != '>') ++nameEnd;
  tag.name = Lower(html.substr(i, nameEnd - i));
  // A self-closing tag such as "<br/>" is named without its slash.
  if (!tag.name.empty() && tag.name.back() == '/') tag.name.pop_back();
  i = nameEnd;
  while (i < html.size() && html[i] != '>') {
    while (i < html.size() && (IsBlank(html[i]) || html[i] == '/')) ++i;
    size_t nameStart = i;
    while (i < html.size() && !IsBlank(html[i]) && html[i] != '=' && html[i] != '>') ++i;
    std::string name = Lower(html.substr(nameStart, i - nameStart));
    while (i < html.size() && IsBlank(html[i])) ++i;
    std::string value;
    if (i < html.size() && html[i] == '=') {
      ++i;
      while (i < html.size() && IsBlank(html[i])) ++i;
      // An unquoted value ends at a blank or a '>', a quoted one only at the same quote, so a '>'
      // inside quotes stays in the value.
      const char quote = i < html.size() && (html[i] == '"' || html[i] == '\'') ? html[i] : 0;
      size_t valueStart = quote ? ++i : i;
      while (i < html.size() && (quote ? html[i] != quote : !IsBlank(html[i]) && html[i] != '>')) ++i;
      value = Decoded(html.substr(valueStart, i - valueStart));
      if (quote && i < html.size()) ++i;
    }
    // With a repeated attribute, emplace keeps the first value.
    if (!name.empty()) tag.attributes.emplace(name, value);
  }
  // An unterminated tag ends at the end of the input.
  tag.end = std::min(html.size(), i + 1);
  return tag;
}

// Where the content of a raw-text element (script, style) ends.
size_t SkipRawText(std::string_view html, size_t from, const std::string& name) {
  const std::string lowered = Lower(html.substr(from));
  size_t close = lowered.find("</" + name);
  // The search ignores case and returns the start of the closing tag, which the next pass reads as
  // an ordinary tag; with no closing tag the rest of the document is skipped.
  return close == std::string::npos ? html.size() : from + close;
}

}  // namespace

HtmlDocument ReadHtml(std::string_view html) {
  HtmlDocument doc;
  std::string titleText, linkText;
  bool inTitle = false;
  std::optional<std::string> openLink;
  size_t i = 0;
  while (i < html.size()) {
    size_t lt = html.find('<', i);
    std::string_view text = html.substr(i, (lt == std::string_view::npos ? html.size() : lt) - i);
    if (inTitle) titleText += text;
    if (openLink) linkText += text;
    if (lt == std::string_view::npos) break;
    if (html.substr(lt, 4) == "<!--") {
      size_t close = html.find("-->", lt + 4);
      // An unterminated comment hides the rest of the input.
      i = close == std::string_view::npos ? html.size() : close + 3;
      continue;
    }
    Tag tag = ReadTag(html, lt);
    i = tag.end;
    if (tag.name == "iframe" || tag.name == "frame") {
      if (auto src = tag.attributes.find("src"); src != tag.attributes.end()) doc.frames.push_back(src->second);
    }
    // An iframe's source has already been recorded before its content is skipped; a frame element
    // has no content and is not skipped.
    if (tag.name == "script" || tag.name == "style" || tag.name == "iframe" || tag.name == "noframes") {
      i = SkipRawText(html, i, tag.name);
    } else if (tag.name == "title") {
      inTitle = true;
    } else if (tag.name == "/title") {
      inTitle = false;
    } else if (tag.name == "a" || (tag.name == "/a" && openLink)) {
      if (openLink) doc.links.push_back({Collapsed(Decoded(linkText)), *openLink});
      openLink.reset();
      linkText.clear();
      if (auto href = tag.attributes.find("href"); tag.name == "a" && href != tag.attributes.end())
        openLink = href->second;
    }
  }
  // A link still open at the end of the input counts all the same.
  if (openLink) doc.links.push_back({Collapsed(Decoded(linkText)), *openLink});
  doc.title = Collapsed(Decoded(titleText));
  return doc;
}

}  // namespace winsim::browser
