// Non-ASCII versions and file names in the manifests, under the ANSI code
// pages the system meets: GBK (936) and UTF-8 (65001). The published
// manifest is UTF-8 on the wire and the local one is written in the ANSI
// code page, whatever encoding either declares. They run against the export
// in-process and against the Windows build under Wine.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace provider_test {

struct NonAsciiCase {
  const char* name;
  const char* text;  // UTF-8
};

const std::vector<NonAsciiCase>& NonAsciiCases();
void PrintTo(const NonAsciiCase& c, std::ostream* os);

// `utf8` in the code page 936 or 65001.
std::string InCodePage(std::string_view utf8, unsigned codePage);

// A local manifest that declares UTF-8, with its text as it stands.
std::string LocalDeclaringUtf8(std::string_view version, std::string_view url = "http://127.0.0.1",
                               std::string_view entries = "");
// The published manifest as a server may send it: UTF-8 with a byte-order mark.
std::string WithByteOrderMark(std::string_view text);

// The installation of finish: one entry whose folder is `text` and whose
// file is `text`.dll, both in the ANSI code page in the manifest and in
// UTF-8 on disk, as every program on the machine sees the names; the
// published version `text`, as check saved it.
void PlaceNonAsciiEntry(std::string_view utf8, unsigned codePage);
// The file replaced by its download and the version recorded, in the ANSI
// code page.
void ExpectNonAsciiEntryFinished(std::string_view utf8, unsigned codePage);

}  // namespace provider_test
