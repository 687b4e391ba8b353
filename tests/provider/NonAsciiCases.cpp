/*
 * Non-ASCII cases for finish: a table of UTF-8 texts, their conversion to a code page's bytes, and
 * a setup in which the local manifest declares UTF-8 while its entry and the published version
 * carry those bytes. The target files on disk use the UTF-8 names. PlaceNonAsciiEntry runs before
 * finish, and ExpectNonAsciiEntryFinished checks afterwards that the target was replaced, the
 * server manifest was deleted, and the recorded version holds the same bytes.
 */
#include "NonAsciiCases.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <tinyxml.h>

#include <stdexcept>

#include "Installation.h"

namespace provider_test {

const std::vector<NonAsciiCase>& NonAsciiCases() {
  // In GBK, "版" ends on 0xE6, which UTF-8 takes for the lead byte of three;
  // "新版本" happens to line up; "乗" has the trail byte 0x5C, a backslash.
  static const std::vector<NonAsciiCase> cases = {
      {"EndsOnAThreeByteLead", "新版"},
      {"LinesUp", "新版本"},
      {"TrailByteIsABackslash", "乗"},
      {"MixedWithAscii", "v2.0-测试版"},
  };
  return cases;
}

void PrintTo(const NonAsciiCase& c, std::ostream* os) { *os << c.name << " \"" << c.text << "\""; }

// For 65001 the text is returned unchanged; any other code page number is converted to GBK.
std::string InCodePage(std::string_view utf8, unsigned codePage) {
  if (codePage == 65001) return std::string(utf8);
  iconv_t cd = iconv_open("GBK", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no GBK converter");
  // Twice the input is enough room, because a GBK character takes at most two bytes and never more
  // than its UTF-8 form.
  std::string in(utf8), out(in.size() * 2, '\0');
  char* pIn = in.data();
  char* pOut = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  const size_t converted = iconv(cd, &pIn, &inLeft, &pOut, &outLeft);
  iconv_close(cd);
  // The converter is already closed when this throws, for a character with no GBK form or any
  // other conversion failure.
  if (converted == static_cast<size_t>(-1)) throw std::runtime_error("not in GBK: " + in);
  // iconv moved pOut forward and reduced outLeft, so trimming by outLeft keeps only the bytes it
  // wrote.
  out.resize(out.size() - outLeft);
  return out;
}

std::string LocalDeclaringUtf8(std::string_view version, std::string_view url, std::string_view entries) {
  std::string text = LocalManifest(version, url, "/update/manifest.xml", entries);
  // Only the first line, the XML declaration, is replaced; everything after the first newline is
  // left as it was.
  return text.replace(0, text.find('\n'), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
}

std::string WithByteOrderMark(std::string_view text) { return "\xEF\xBB\xBF" + std::string(text); }

namespace {

// On disk the target sits in a folder with the same UTF-8 name.
std::string TargetOnDisk(std::string_view utf8) { return std::string(utf8) + "/" + std::string(utf8) + ".dll"; }

}  // namespace

void PlaceNonAsciiEntry(std::string_view utf8, unsigned codePage) {
  const std::string ansi = InCodePage(utf8, codePage);
  // The entry uses a backslash separator and the code page's bytes, while the files on disk below
  // use UTF-8 names.
  WriteFile("Update.xml", LocalDeclaringUtf8("1.0", "http://127.0.0.1", FileEntry(ansi + "\\", ansi + ".dll")));
  WriteFile("Server.xml", RemoteManifest(ansi));
  WriteFile(TargetOnDisk(utf8), "old");
  WriteFile(TargetOnDisk(utf8) + ".tmp", "new");
}

void ExpectNonAsciiEntryFinished(std::string_view utf8, unsigned codePage) {
  EXPECT_EQ(ReadFile(TargetOnDisk(utf8)), "new");
  EXPECT_FALSE(Exists(TargetOnDisk(utf8) + ".tmp"));
  EXPECT_FALSE(Exists("Server.xml"));
  TiXmlDocument local("Update.xml");
  // Loading with TIXML_ENCODING_LEGACY lets the version attribute be compared byte for byte with
  // InCodePage's output; "none" stands for a missing attribute.
  ASSERT_TRUE(local.LoadFile(TIXML_ENCODING_LEGACY));
  const std::string* version = local.RootElement()->Attribute(std::string("version"));
  EXPECT_EQ(version ? *version : "none", InCodePage(utf8, codePage));
  EXPECT_EQ(local.RootElement()->FirstChildElement()->FirstChild(), nullptr) << "the list is emptied";
}

}  // namespace provider_test
