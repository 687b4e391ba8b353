// The portal's pages, by request target ("/path?query").
#pragma once

#include <string>
#include <vector>

namespace portal {

struct Page {
  int status = 200;
  std::string body;  // HTML, UTF-8
  std::vector<std::string> headers;  // more header lines ("Location: ...")
};

Page PageFor(const std::string& target);

}  // namespace portal
