#include "UrlParseCases.h"

namespace provider_test {

const std::vector<ParseCase>& ParseCases() {
  static const std::vector<ParseCase> cases = {
      {"Http", "http://update.example/m/update.xml", true, "http", "update.example", "/m/update.xml", 80},
      {"Https", "https://update.example/m.xml", true, "https", "update.example", "/m.xml", 443},
      {"Ftp", "ftp://files.example/m.xml", true, "ftp", "files.example", "/m.xml", 21},
      {"SchemeCaseAndPort", "HTTP://update.example:8080/m.xml", true, "http", "update.example", "/m.xml", 8080},
      {"UserInfo", "http://user:secret@update.example/m.xml", true, "http", "update.example", "/m.xml", 80},
      {"Query", "http://update.example/m.php?a=1&b=2", true, "http", "update.example", "/m.php?a=1&b=2", 80},
      {"SpacesBeforeTheQueryEscaped", "http://update.example/a b/m.xml?q=a b", true, "http", "update.example",
       "/a%20b/m.xml?q=a b", 80},
      {"DotSegments", "http://update.example/a/../b/./m.xml", true, "http", "update.example", "/b/m.xml", 80},
      {"HostOnly", "http://update.example", true, "http", "update.example", "/", 80},
      {"TrailingBlanks", "http://update.example/m.xml  ", true, "http", "update.example", "/m.xml", 80},
      {"NoScheme", "update.example/m.xml", false, "", "", "", 0},
      {"PathOnly", "/m/update.xml", false, "", "", "", 0},
      {"Empty", "", false, "", "", "", 0},
      {"NoSlashes", "http:update.example/m.xml", false, "", "", "", 0},
      {"PortTooLarge", "http://update.example:99999/m.xml", false, "", "", "", 0},
      {"PortNotANumber", "http://update.example:8o/m.xml", false, "", "", "", 0},
      {"NoHost", "http:///m.xml", false, "", "", "", 0},
      {"UnknownScheme", "unknown://update.example/m.xml", false, "", "", "", 0},
  };
  return cases;
}

}  // namespace provider_test
