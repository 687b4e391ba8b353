// The two manifests of the update cycle. Both are read and written through
// TinyXML, and every node is found by its position (first element, first
// child element, next sibling element), never by its name.
#pragma once

#include <tinyxml.h>

#include <string>

// Installed version, manifest address and downloaded files waiting to be
// moved into place.
inline constexpr char kLocalManifest[] = "./Update.xml";
// The published manifest as the last check fetched it, kept for the updater.
inline constexpr char kServerManifest[] = "./Server.xml";

// A manifest file, named at construction.
//
// Its text is in the ANSI code page, whatever its declaration says: the
// published manifest is converted into it before it is parsed, and the names
// in the local one are handed to the ANSI file calls as they stand. Read as
// UTF-8, a multi-byte character of another code page can swallow the quote
// that ends its value, so outside UTF-8 TinyXML reads the text byte by byte.
// Only a file that starts with a UTF-8 byte-order mark says it is UTF-8.
class CManifestDocument : public TiXmlDocument {
 public:
  explicit CManifestDocument(const char* pszFile) : TiXmlDocument(pszFile) {}

  // False when the file is missing, cannot be read or does not parse.
  bool Load();
  // Parses text in the ANSI code page from memory.
  void ParseText(const char* pszText);
  // Writes the document to a new file in the same folder, which then
  // replaces the old one: a save that fails leaves the old file whole.
  bool Save() const;

 private:
  bool m_bByteOrderMark = false;
};

// The published version of a remote manifest: the "version" of the root's
// first child element. Null when the root, that element or the attribute is
// missing.
const std::string* PublishedVersion(const TiXmlDocument& document);
