/*
 * Turns an address into a LoadedPage. "about:blank" needs no fetch; any other address is fetched,
 * its body taken as text and read as HTML, and the heading, link lines and frame addresses are
 * built from the result. Links and frames are resolved against the address after redirects.
 */
#include "PageLoader.h"

#include "HtmlReader.h"
#include "PageFetcher.h"
#include "UrlResolver.h"
#include "win32/CodePage.h"

namespace winsim::browser {

namespace {

constexpr char kAboutBlank[] = "about:blank";

std::string Utf8ToAnsi(const std::string& text) { return Utf16ToAnsi(Utf8ToUtf16(text)); }

bool IsUtf8(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // Only the shape of each sequence is checked, by its lead byte and continuation bytes. For
    // example, a Latin-1 "\xE9" at the end lacks its two continuation bytes, so the body counts as
    // not UTF-8.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// Pages are read as UTF-8; a page that is not is taken in the ANSI code page.
std::string PageText(const std::string& body) { return IsUtf8(body) ? body : AnsiToUtf8(body); }

PageContent ErrorContent(const std::string& url, const std::string& failure) {
  // The heading and two plain lines, the address and the failure text, with no targets to click.
  return {"The page cannot be displayed", {{Utf8ToAnsi(url), ""}, {failure, ""}}};
}

PageContent ContentOf(const std::string& url, const HtmlDocument& doc) {
  PageContent content;
  content.heading = Utf8ToAnsi(doc.title.empty() ? url : doc.title);
  for (const HtmlLink& link : doc.links) {
    const std::string target = ResolveUrl(url, link.href);
    // A link with no text shows its resolved address instead.
    content.lines.push_back({Utf8ToAnsi(link.text.empty() ? target : link.text), target});
  }
  return content;
}

// The address a redirected page came from. A redirect that names no
// fragment keeps the one the navigation asked for.
std::string FinalUrl(const std::string& requested, const std::string& redirectedTo) {
  if (redirectedTo.empty()) return requested;
  std::string url = AnsiToUtf8(redirectedTo);
  const size_t hash = requested.find('#');
  if (url.find('#') == std::string::npos && hash != std::string::npos) url += requested.substr(hash);
  return url;
}

}  // namespace

LoadedPage LoadPage(const std::string& url, bool reload) {
  if (url == kAboutBlank) return {url, {}, {}};
  FetchedPage fetched = FetchPage(Utf8ToAnsi(url), reload);
  if (!fetched.ok) return {url, ErrorContent(url, fetched.failure), {}};
  LoadedPage page{FinalUrl(url, fetched.redirectedTo), {}, {}};
  const HtmlDocument doc = ReadHtml(PageText(fetched.body));
  page.content = ContentOf(page.url, doc);
  for (const std::string& source : doc.frames) {
    const std::string address = ResolveUrl(page.url, source);
    // A source that stays relative, which happens when the page's address cannot be split, is left
    // out.
    if (IsAbsoluteUrl(address)) page.frames.push_back(address);
  }
  return page;
}

}  // namespace winsim::browser
