// Pages as the stand-in's browser reads them: the title and the links, each
// link resolved against the page's address. A resolved address resolves to
// itself.
//
// Input: the page's address, a line feed, then the page (UTF-8 or not).
#include <cstdlib>
#include <string>

#include "browserctl/HtmlReader.h"
#include "browserctl/UrlResolver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t lineEnd = input.find('\n');
  const std::string base = input.substr(0, lineEnd);
  const std::string page = lineEnd == std::string::npos ? std::string() : input.substr(lineEnd + 1);
  winsim::browser::WithScheme(base);
  const winsim::browser::HtmlDocument document = winsim::browser::ReadHtml(page);
  for (const winsim::browser::HtmlLink& link : document.links) {
    const std::string resolved = winsim::browser::ResolveUrl(base, link.href);
    if (winsim::browser::ResolveUrl(base, resolved) != resolved) std::abort();
    winsim::browser::WithScheme(link.href);
  }
  return 0;
}
