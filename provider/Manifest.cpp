#include "provider/Manifest.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "framework.h"

namespace {

const unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
// How many numbered names the save tries for its new file before it gives up.
const int kNewFileNames = 100;
// The text's terminator and the three bytes TinyXML may read past it.
constexpr size_t kZeroTail = 4;

TiXmlEncoding AnsiEncoding() { return GetACP() == CP_UTF8 ? TIXML_DEFAULT_ENCODING : TIXML_ENCODING_LEGACY; }

struct CFileCloser {
  void operator()(FILE* pFile) const { std::fclose(pFile); }
};

bool ReadWhole(const char* pszFile, std::string& raw) {
  std::unique_ptr<FILE, CFileCloser> pFile(std::fopen(pszFile, "rb"));
  if (!pFile) return false;
  char buffer[4096];
  size_t nRead = 0;
  while ((nRead = std::fread(buffer, 1, sizeof buffer, pFile.get())) > 0) raw.append(buffer, nRead);
  return !std::ferror(pFile.get());
}

bool StartsWithByteOrderMark(const std::string& raw) {
  return raw.size() >= sizeof kByteOrderMark && std::memcmp(raw.data(), kByteOrderMark, sizeof kByteOrderMark) == 0;
}

// "\r\n" and a lone "\r" become "\n", as TinyXML's LoadFile makes them; the
// text ends at its first zero byte.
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

// TinyXML takes a UTF-8 character whole, up to three bytes past its lead
// byte, even where the text ends inside it; zero bytes after the text keep
// it from reading past the end of a text cut inside a character.
void ParsePadded(TiXmlDocument& document, std::string text, TiXmlEncoding encoding) {
  text.append(kZeroTail, '\0');
  document.Parse(text.c_str(), nullptr, encoding);
}

// A file of the document's name that did not exist before: the name itself
// followed by ".new", then by ".new1", ".new2" and so on, so that no file
// the provider did not make is ever overwritten.
HANDLE CreateNewFile(const CString& strFile, CString& strCreated) {
  for (int n = 0; n < kNewFileNames; ++n) {
    strCreated = strFile + ".new";
    if (n > 0) strCreated.AppendFormat("%d", n);
    HANDLE hFile = CreateFileA(strCreated, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return hFile;
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteWhole(HANDLE hFile, const std::string& text) {
  DWORD dwWritten = 0;
  return WriteFile(hFile, text.data(), static_cast<DWORD>(text.size()), &dwWritten, nullptr) &&
         dwWritten == text.size();
}

}  // namespace

bool CManifestDocument::Load() {
  std::string raw;
  if (!ReadWhole(Value(), raw)) return false;
  m_bByteOrderMark = StartsWithByteOrderMark(raw);
  // TinyXML finds the mark itself and then reads UTF-8.
  ParsePadded(*this, WithLineFeeds(raw), m_bByteOrderMark ? TIXML_DEFAULT_ENCODING : AnsiEncoding());
  return !Error();
}

void CManifestDocument::ParseText(const char* pszText) { ParsePadded(*this, pszText ? pszText : "", AnsiEncoding()); }

bool CManifestDocument::Save() const {
  TiXmlPrinter printer;
  Accept(&printer);
  std::string text = m_bByteOrderMark ? std::string(std::begin(kByteOrderMark), std::end(kByteOrderMark)) : "";
  text += printer.Str();

  CString strNew;
  HANDLE hFile = CreateNewFile(Value(), strNew);
  if (hFile == INVALID_HANDLE_VALUE) return false;
  const bool bWritten = WriteWhole(hFile, text);
  // A file whose close fails may not hold what was written.
  if (CloseHandle(hFile) && bWritten && MoveFileExA(strNew, Value(), MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileA(strNew);
  return false;
}

const std::string* PublishedVersion(const TiXmlDocument& document) {
  const TiXmlElement* pRoot = document.RootElement();
  if (!pRoot) return nullptr;
  const TiXmlElement* pVersion = pRoot->FirstChildElement();
  if (!pVersion) return nullptr;
  return pVersion->Attribute(std::string("version"));
}
