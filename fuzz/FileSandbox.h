// Keeps the file calls that move or delete files inside one folder. Linked
// into a fuzz target, the definitions below take the place of the C
// library's for the whole process (the stand-in's file calls included): a
// call that names a file outside the folder fails with EACCES, as for a
// file the user may not touch. Manifests under fuzzing name any path at all.
#pragma once

#include <string>

namespace fuzz {

// For its lifetime, only files inside `folder` (an absolute path without
// symbolic links) may be moved or deleted. libFuzzer's own work on the corpus
// between inputs stays free.
class FileChangesConfined {
 public:
  explicit FileChangesConfined(const std::string& folder);
  ~FileChangesConfined();
  FileChangesConfined(const FileChangesConfined&) = delete;
  FileChangesConfined& operator=(const FileChangesConfined&) = delete;
};

}  // namespace fuzz
