// The little of HTML the control reads: the title, the links with their text
// and the sources of its frames. Scripts, styles, comments and what a page
// shows where frames are not supported are passed over; entities are decoded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace winsim::browser {

struct HtmlLink {
  std::string text;  // UTF-8, blanks collapsed
  std::string href;  // as written, entities decoded
};

struct HtmlDocument {
  std::string title;  // UTF-8, blanks collapsed
  std::vector<HtmlLink> links;
  std::vector<std::string> frames;  // src of each <iframe> and <frame>, as written
};

// `html` in UTF-8.
HtmlDocument ReadHtml(std::string_view html);

}  // namespace winsim::browser
