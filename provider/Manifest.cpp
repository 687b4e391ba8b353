#include "provider/Manifest.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "framework.h"

namespace {

const unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
// How many numbered names the save tries for its new file before it gives up.
const int kNewFileNames = 100;

TiXmlEncoding AnsiEncoding() { return GetACP() == CP_UTF8 ? TIXML_DEFAULT_ENCODING : TIXML_ENCODING_LEGACY; }

bool StartsWithByteOrderMark(FILE* pFile) {
  unsigned char lead[sizeof kByteOrderMark] = {};
  const bool bMark = std::fread(lead, 1, sizeof lead, pFile) == sizeof lead &&
                     std::memcmp(lead, kByteOrderMark, sizeof lead) == 0;
  std::rewind(pFile);
  return bMark;
}

struct CFileCloser {
  void operator()(FILE* pFile) const { std::fclose(pFile); }
};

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
  std::unique_ptr<FILE, CFileCloser> pFile(std::fopen(Value(), "rb"));
  if (!pFile) return false;
  m_bByteOrderMark = StartsWithByteOrderMark(pFile.get());
  // TinyXML finds the mark itself and then reads UTF-8.
  return LoadFile(pFile.get(), m_bByteOrderMark ? TIXML_DEFAULT_ENCODING : AnsiEncoding());
}

void CManifestDocument::ParseText(const char* pszText) { Parse(pszText, nullptr, AnsiEncoding()); }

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
