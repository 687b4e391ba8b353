// Writing a new file: CreateFileA, WriteFile, MoveFileExA. CloseHandle closes
// the file with the other kernel handles.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "FileFaults.h"
#include "Files.h"
#include "KernelObjects.h"
#include "Process.h"
#include "Unsupported.h"

namespace winsim {
namespace {

// Maps an open() errno to a platform error code; anything unlisted, permission errors included, is
// reported as ERROR_ACCESS_DENIED.
DWORD ErrorOfOpen(int error) {
  switch (error) {
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOENT:
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case ENOSPC: return ERROR_DISK_FULL;
    default: return ERROR_ACCESS_DENIED;
  }
}

// False when stat fails, so a target that does not exist yet never blocks a move.
bool IsReadOnlyOrFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || (st.st_mode & S_IWUSR) == 0);
}

}  // namespace
}  // namespace winsim

using namespace winsim;

extern "C" HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                                     LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                                     DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
  // Parameters are checked before the fault counter, so calls refused as unsupported never use up
  // the armed k-th call.
  if (dwDesiredAccess != GENERIC_WRITE || dwShareMode != 0 || lpSecurityAttributes || hTemplateFile ||
      dwCreationDisposition != CREATE_NEW || dwFlagsAndAttributes != FILE_ATTRIBUTE_NORMAL) {
    WINSIM_UNSUPPORTED("CreateFileA other than a new file for writing");
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (FileCallFails()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  if (!lpFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // O_EXCL gives CREATE_NEW: an existing file fails with EEXIST, reported as ERROR_FILE_EXISTS.
  // O_CLOEXEC keeps the descriptor out of child processes.
  int fd = open(HostPath(lpFileName).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    SetLastError(ErrorOfOpen(errno));
    return INVALID_HANDLE_VALUE;
  }
  return AddKernelObject(std::make_unique<KernelObject>(KernelObject::Kind::File, fd, 0));
}

extern "C" BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                                 LPDWORD lpNumberOfBytesWritten, LPVOID lpOverlapped) {
  if (lpOverlapped) {
    WINSIM_UNSUPPORTED("overlapped WriteFile");
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  KernelObject* object = FindKernelObject(hFile);
  // The handle and the count pointer are validated before the fault counter is touched, so invalid
  // calls are not counted.
  if (!object || object->kind != KernelObject::Kind::File || !lpNumberOfBytesWritten) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *lpNumberOfBytesWritten = 0;
  const auto* bytes = static_cast<const char*>(lpBuffer);
  // A full disk takes part of the bytes, then refuses the rest.
  DWORD dwCount = FileCallFails() ? nNumberOfBytesToWrite / 2 : nNumberOfBytesToWrite;
  // Example: an armed fault on a 10-byte write writes 5 bytes, leaves the count at 5, then returns
  // FALSE with ERROR_DISK_FULL below. The loop resumes after short writes and retries on EINTR.
  while (*lpNumberOfBytesWritten < dwCount) {
    ssize_t n = write(object->fd, bytes + *lpNumberOfBytesWritten, dwCount - *lpNumberOfBytesWritten);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes or ENOSPC reports a full disk, and other errors report access denied;
    // bytes already written stay in the count.
    if (n <= 0) {
      SetLastError(n < 0 && errno != ENOSPC ? ERROR_ACCESS_DENIED : ERROR_DISK_FULL);
      return FALSE;
    }
    *lpNumberOfBytesWritten += static_cast<DWORD>(n);
  }
  if (dwCount < nNumberOfBytesToWrite) {
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  return TRUE;
}

extern "C" BOOL WINAPI MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
  if (dwFlags != MOVEFILE_REPLACE_EXISTING) {
    WINSIM_UNSUPPORTED("MoveFileExA other than replacing");
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (FileCallFails()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!lpExistingFileName || !lpNewFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string from = HostPath(lpExistingFileName);
  const std::string to = HostPath(lpNewFileName);
  // The platform replaces neither a read-only file nor a folder.
  if (IsReadOnlyOrFolder(to)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // POSIX rename replaces the target in one step and needs only write permission on its folder, so
  // only the check above keeps a read-only target in place.
  if (rename(from.c_str(), to.c_str()) == 0) return TRUE;
  switch (errno) {
    case ENOENT: SetLastError(ERROR_FILE_NOT_FOUND); break;
    // rename cannot move across file systems; this case is reported as unsupported instead of
    // being done by copying.
    case EXDEV:
      WINSIM_UNSUPPORTED("a move across file systems");
      SetLastError(ERROR_ACCESS_DENIED);
      break;
    default: SetLastError(ERROR_ACCESS_DENIED); break;
  }
  return FALSE;
}
