// Pages as the stand-in's browser reads them: the title, the links and the
// frames, each link and frame resolved against the page's address. A
// resolved address resolves to itself.
//
// Input: the page's address, a line feed, then the page (UTF-8 or not).
#include <cstdlib>
#include <string>

#include "browserctl/HtmlReader.h"
#include "browserctl/UrlResolver.h"

namespace {

void Resolve(const std::string& base, const std::string& reference) {
  const std::string resolved = winsim::browser::ResolveUrl(base, reference);
  if (winsim::browser::ResolveUrl(base, resolved) != resolved) std::abort();
  winsim::browser::WithScheme(reference);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t lineEnd = input.find('\n');
  const std::string base = input.substr(0, lineEnd);
  const std::string page = lineEnd == std::string::npos ? std::string() : input.substr(lineEnd + 1);
  winsim::browser::WithScheme(base);
  const winsim::browser::HtmlDocument document = winsim::browser::ReadHtml(page);
  for (const winsim::browser::HtmlLink& link : document.links) Resolve(base, link.href);
  for (const std::string& frame : document.frames) Resolve(base, frame);
  return 0;
}
