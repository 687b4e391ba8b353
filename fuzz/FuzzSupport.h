// What the fuzz targets share: a scratch folder as the current directory
// and the ANSI code page chosen per input. Linked into a target, it also
// sets the stand-in up for fuzzing: a call outside what the stand-in
// supports is still reported on stderr, but fails the way the platform
// fails instead of aborting. Inputs reach such calls by design, and the
// stand-in's refusal is no fault of the code under test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Makes a fresh folder under the temporary directory the current directory
// for the whole run, and removes it when the process exits. Returns its path.
// The inputs and corpus folders that libFuzzer's command line names relative
// to the old current directory are named by absolute paths instead.
const std::string& EnterScratchFolder(const char* target, int* argc, char*** argv);

// The process's ANSI code page for the calls that follow: 936 (GBK) when the
// option bit is set, otherwise 65001 (UTF-8).
void UseCodePageOf(uint8_t options);

// The input without its last byte, which holds the options. Inputs of the
// targets that take options end with that byte.
struct Split {
  std::string_view content;
  uint8_t options = 0;
};
Split SplitOptions(const uint8_t* data, size_t size);

// Writes a whole file; false when it cannot.
bool WriteWholeFile(const std::string& path, std::string_view content);

}  // namespace fuzz
