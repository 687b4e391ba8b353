/*
 * Replaces the C library's calls that rename or delete files with versions that check each named
 * path first, while a folder is set. Each path is made absolute against its directory descriptor,
 * and its "." and ".." segments are folded away as text. The result must then start with the
 * folder and a slash. Passing calls go to the kernel through syscall. FileChangesConfined sets and
 * clears the one global folder; while it is empty, every call passes.
 */
#include "FileSandbox.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace fuzz {

namespace {

std::string g_folder;

// The folder a directory descriptor names, or the current directory.
std::string DirectoryOf(int dirfd) {
  char buffer[PATH_MAX];
  // An empty result, when getcwd or readlink fails, makes the path resolve from the root.
  if (dirfd == AT_FDCWD) return getcwd(buffer, sizeof buffer) ? buffer : "";
  const std::string link = "/proc/self/fd/" + std::to_string(dirfd);
  const ssize_t n = readlink(link.c_str(), buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "";
}

// `path` made absolute against `dirfd` with "." and ".." taken out, as text:
// the folder holds no symbolic links.
std::string Resolved(int dirfd, const char* path) {
  std::string whole = path[0] == '/' ? path : DirectoryOf(dirfd) + "/" + path;
  std::vector<std::string> kept;
  size_t start = 0;
  // The <= also visits the segment after a trailing slash. Empty segments from doubled slashes are
  // dropped, and ".." at the root drops nothing. For example, /tmp/x/../x/a becomes /tmp/x/a.
  while (start <= whole.size()) {
    size_t end = whole.find('/', start);
    if (end == std::string::npos) end = whole.size();
    const std::string segment = whole.substr(start, end - start);
    if (segment == "..") {
      if (!kept.empty()) kept.pop_back();
    } else if (!segment.empty() && segment != ".") {
      kept.push_back(segment);
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string& segment : kept) out += "/" + segment;
  return out;
}

bool Allowed(int dirfd, const char* path) {
  if (g_folder.empty()) return true;
  if (!path) return false;
  const std::string resolved = Resolved(dirfd, path);
  // The added slash keeps /tmp/xy out of a folder /tmp/x, and it leaves the folder itself outside.
  return resolved.rfind(g_folder + "/", 0) == 0;
}

int Refused() {
  errno = EACCES;
  return -1;
}

}  // namespace

FileChangesConfined::FileChangesConfined(const std::string& folder) { g_folder = folder; }

FileChangesConfined::~FileChangesConfined() { g_folder.clear(); }

}  // namespace fuzz

using fuzz::Allowed;
using fuzz::Refused;

extern "C" {

int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, unsigned int flags) noexcept {
  if (!Allowed(olddirfd, oldpath) || !Allowed(newdirfd, newpath)) return Refused();
  return static_cast<int>(syscall(SYS_renameat2, olddirfd, oldpath, newdirfd, newpath, flags));
}

int renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath) noexcept {
  return renameat2(olddirfd, oldpath, newdirfd, newpath, 0);
}

int rename(const char* oldpath, const char* newpath) noexcept { return renameat2(AT_FDCWD, oldpath, AT_FDCWD, newpath, 0); }

int unlinkat(int dirfd, const char* path, int flags) noexcept {
  if (!Allowed(dirfd, path)) return Refused();
  return static_cast<int>(syscall(SYS_unlinkat, dirfd, path, flags));
}

int unlink(const char* path) noexcept { return unlinkat(AT_FDCWD, path, 0); }

int rmdir(const char* path) noexcept { return unlinkat(AT_FDCWD, path, AT_REMOVEDIR); }

int remove(const char* path) noexcept {
  if (unlinkat(AT_FDCWD, path, 0) == 0) return 0;
  // unlinkat without AT_REMOVEDIR fails with EISDIR on a directory, so remove retries it as a
  // directory removal. Both attempts go through the path check.
  return errno == EISDIR ? unlinkat(AT_FDCWD, path, AT_REMOVEDIR) : -1;
}

}  // extern "C"
