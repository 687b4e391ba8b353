// Installed manifests through the whole of finish, in an installation that
// holds downloads waiting to be moved into place.
//
// Input: "./Update.xml", a zero byte, "./Server.xml", then one options byte
// (bit 0: the code page 936 instead of 65001). Without a zero byte there is
// no "./Server.xml". Entries may name any path: moves and deletions outside
// the installation are refused (FileSandbox.h).
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FileSandbox.h"
#include "FuzzSupport.h"
#include "desktop/Desktop.h"
#include "provider/Exports.h"

namespace {

namespace fs = std::filesystem;

// Installed files and their downloads: a replacement, a new file, a file in
// a folder beside a saved copy of the same name, a read-only target and a
// folder with a non-ASCII name (UTF-8 on disk).
constexpr const char* kFiles[] = {
    "Lorvane.exe", "Lorvane.exe.tmp", "Ostrel.dll.tmp", "data/skin.bmp", "data/skin.bmp.tmp",
    "data/skin.bmp.old", "readonly.txt", "readonly.txt.tmp", "新版/game.swf.tmp",
};

std::string g_installation;

void ResetInstallation() {
  for (const fs::directory_entry& entry : fs::directory_iterator(g_installation)) fs::remove_all(entry.path());
  for (const char* file : kFiles) {
    fs::create_directories(fs::path(file).parent_path().empty() ? "." : fs::path(file).parent_path());
    if (!fuzz::WriteWholeFile(file, file)) std::abort();
  }
  chmod("readonly.txt", 0444);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  g_installation = fs::canonical(fuzz::EnterScratchFolder("finish", argc, argv)).string();
  // Registrations find no regsvr32.exe: the shell's call fails without a process.
  setenv("PATH", (g_installation + "/no-programs").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Split input = fuzz::SplitOptions(data, size);
  fuzz::UseCodePageOf(input.options);
  ResetInstallation();
  const size_t zero = input.content.find('\0');
  if (!fuzz::WriteWholeFile("Update.xml", input.content.substr(0, zero))) std::abort();
  if (zero != std::string_view::npos && !fuzz::WriteWholeFile("Server.xml", input.content.substr(zero + 1))) {
    std::abort();
  }
  int error = 0x5A5A;
  {
    fuzz::FileChangesConfined confined(g_installation);
    finish(&error);
  }
  // The export's contract: finish never reports through the error word.
  if (error != 0) std::abort();
  winsim::Desktop().shellCalls.clear();
  return 0;
}
