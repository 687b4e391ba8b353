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

// TinyXML takes a UTF-8 character whole, up to three bytes past its lead
// byte, even where the text ends inside it: it would read past the end of a
// text cut inside a character. Both calls hand it a copy of the text that
// zero bytes follow.

// Loads the file the document is named after as TinyXML's LoadFile does
// (the whole file, line ends made "\n", up to a zero byte) with the library's
// default encoding. False when it cannot be read or does not parse.
bool LoadManifest(TiXmlDocument& document);
// Parses text from memory with the library's default encoding.
void ParseManifest(TiXmlDocument& document, const char* pszText);

// The published version of a remote manifest: the "version" of the root's
// first child element. Null when the root, that element or the attribute is
// missing.
const std::string* PublishedVersion(const TiXmlDocument& document);
