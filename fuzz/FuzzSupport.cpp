/*
 * Gives the fuzz targets a scratch folder, entered once per process and removed at exit, and an
 * ANSI code page that is switched only when an input asks for a different one. It also splits off
 * an input's last byte as its options and writes whole files.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "win32/CodePage.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

std::string g_scratch;

// Set as this file's statics are initialised, ahead of any input.
[[maybe_unused]] const bool g_tolerant = setenv("WINSIM_STRICT", "0", 1) == 0;

void RemoveScratchFolder() {
  std::error_code ignored;
  fs::current_path(fs::temp_directory_path(), ignored);
  fs::remove_all(g_scratch, ignored);
}

void MakeInputPathsAbsolute(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::error_code missing;
    // Flags and names of paths that do not exist are left as they are. The copies made by strdup
    // last for the whole run.
    if (argv[i][0] == '-' || !fs::exists(argv[i], missing)) continue;
    argv[i] = strdup(fs::absolute(argv[i]).c_str());
  }
}

}  // namespace

const std::string& EnterScratchFolder(const char* target, int* argc, char*** argv) {
  if (!g_scratch.empty()) return g_scratch;
  MakeInputPathsAbsolute(*argc, *argv);
  // mkdtemp fills in the XXXXXX in place, so the name is copied into a writable, zero-terminated
  // buffer.
  std::string pattern = (fs::temp_directory_path() / (std::string("lorvane-fuzz-") + target + "-XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data()) || chdir(buffer.data()) != 0) {
    std::perror("fuzz: scratch folder");
    std::abort();
  }
  g_scratch = buffer.data();
  std::atexit(RemoveScratchFolder);
  return g_scratch;
}

void UseCodePageOf(uint8_t options) {
  static unsigned current = 0;
  const unsigned wanted = (options & 1) ? 936 : 65001;
  // current starts at 0, so the first call always sets the page, and a repeat of the same page
  // changes nothing.
  if (wanted == current) return;
  setenv("WINSIM_ACP", wanted == 936 ? "936" : "65001", 1);
  winsim::ResetAnsiCodePage();
  current = wanted;
}

Split SplitOptions(const uint8_t* data, size_t size) {
  if (size == 0) return {};
  return {std::string_view(reinterpret_cast<const char*>(data), size - 1), data[size - 1]};
}

bool WriteWholeFile(const std::string& path, std::string_view content) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
  // fclose's result counts too, since buffered bytes can still fail to be written there.
  return std::fclose(file) == 0 && written;
}

}  // namespace fuzz
