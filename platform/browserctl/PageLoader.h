// From an address to what the control shows: the page fetched, read as
// HTML and its links and frames resolved against the address it came from;
// an error text when it cannot be fetched.
#pragma once

#include <string>
#include <vector>

#include "PageView.h"

namespace winsim::browser {

struct LoadedPage {
  std::string url;  // where the page came from, after redirects; UTF-8
  PageContent content;
  std::vector<std::string> frames;  // the absolute addresses of its frames, in order
};

// `url` is absolute, in UTF-8; "about:blank" is the empty page.
LoadedPage LoadPage(const std::string& url, bool reload);

}  // namespace winsim::browser
