// The resource compiler's input: a resource script and the files it names,
// compiled and written out as the build writes them. A script's mistakes
// end in the compiler's error (an exception that the tool reports).
//
// Input: the script, then optionally a zero byte and the bytes of a file
// that the script may name as "blob" (a bitmap, an icon, any resource).
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "RcCompiler.h"
#include "RcOutput.h"

namespace {

// More resources are compiled but not all written: writing is per resource.
constexpr size_t kMostWritten = 16;

std::string g_folder;

// The script may name files by any path; it reads them whole. Kept to the
// scratch folder, so that no device or huge file is ever read.
bool NamesFilesOutside(const std::string& script) {
  return script.find("..") != std::string::npos || script.find("\"/") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  g_folder = fuzz::EnterScratchFolder("rc", argc, argv);
  std::filesystem::create_directory("out");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t zero = input.find('\0');
  const std::string script = input.substr(0, zero);
  if (NamesFilesOutside(script)) return -1;
  std::filesystem::remove("blob");
  if (zero != std::string::npos && !fuzz::WriteWholeFile("blob", std::string_view(input).substr(zero + 1))) std::abort();
  try {
    rc::Compiler compiler(g_folder);
    const std::vector<rc::Resource> resources = compiler.Compile(script);
    if (resources.size() <= kMostWritten) rc::WriteOutputs(resources, g_folder + "/out");
  } catch (const std::exception&) {
  }
  return 0;
}
