#include "provider/Manifest.h"

#include <fstream>
#include <iterator>

namespace {

// The text's terminator and the three bytes TinyXML may read past it.
constexpr size_t kZeroTail = 4;

void ParsePadded(TiXmlDocument& document, std::string text) {
  text.append(kZeroTail, '\0');
  document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
}

// "\r\n" and a lone "\r" become "\n"; the text ends at its first zero byte.
std::string WithLineFeeds(const std::string& raw) {
  std::string text;
  for (size_t i = 0; i < raw.size() && raw[i] != '\0'; ++i) {
    if (raw[i] != '\r') {
      text += raw[i];
      continue;
    }
    text += '\n';
    if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
  }
  return text;
}

}  // namespace

bool LoadManifest(TiXmlDocument& document) {
  std::ifstream file(document.Value(), std::ios::binary);
  if (!file) return false;
  const std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ParsePadded(document, WithLineFeeds(raw));
  return !document.Error();
}

void ParseManifest(TiXmlDocument& document, const char* pszText) { ParsePadded(document, pszText ? pszText : ""); }

const std::string* PublishedVersion(const TiXmlDocument& document) {
  const TiXmlElement* pRoot = document.RootElement();
  if (!pRoot) return nullptr;
  const TiXmlElement* pVersion = pRoot->FirstChildElement();
  if (!pVersion) return nullptr;
  return pVersion->Attribute(std::string("version"));
}
