// Command lines as the C run-time splits them, and the quoting that must give
// every argument back unchanged.
#include <cstdlib>
#include <string>
#include <vector>

#include "win32/CommandLine.h"

namespace {

// The input read as argv: words separated by zero bytes.
std::vector<std::string> Words(const std::string& input) {
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t end; (end = input.find('\0', start)) != std::string::npos; start = end + 1)
    words.push_back(input.substr(start, end - start));
  words.push_back(input.substr(start));
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  winsim::SplitCommandLine(input);
  // What WinMain is handed: the C string up to the first zero byte.
  winsim::SkipProgramName(input.c_str());

  // A program name cannot hold a quote: nothing could quote it.
  const std::vector<std::string> argv = Words(input);
  if (argv[0].find('"') != std::string::npos) return 0;
  if (winsim::SplitCommandLine(winsim::JoinCommandLine(argv)) != argv) std::abort();
  return 0;
}
