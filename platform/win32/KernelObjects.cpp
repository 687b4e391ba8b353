/*
 * Keeps one process-wide table from handle values to owned KernelObject records, guarded by a
 * single mutex, and implements the platform's handle calls over it. AddKernelObject stores a
 * record and hands back its key as the handle, and FindKernelObject and the wait and exit-code
 * calls look records up. CloseHandle takes a record out of the table, then closes its descriptor
 * outside the lock. Destroying a record closes its descriptor and, for a process, reaps the child
 * if it has ended.
 */
#include "KernelObjects.h"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <utility>

#include "FileFaults.h"
#include "WinBase.h"

namespace winsim {

namespace {

struct Table {
  std::mutex mutex;
  std::map<uintptr_t, std::unique_ptr<KernelObject>> objects;
  // Keys step by 4 from here, so the first handle is 0x104 and none is null.
  uintptr_t next = 0x100;
};

Table& T() {
  // Allocated and never deleted, so the table is still there for handle calls made while statics
  // are being destroyed.
  static Table* table = new Table();
  return *table;
}

// Reaps the child if it has ended; a process we no longer hold a handle
// to must not linger as a zombie.
void ReapIfEnded(pid_t pid) {
  siginfo_t info{};
  // WNOHANG returns at once for a child that is still running, and that child is then left
  // unreaped.
  waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG);
}

}  // namespace

KernelObject::~KernelObject() {
  if (fd >= 0) close(fd);
  if (kind == Kind::Process && pid > 0) ReapIfEnded(pid);
}

HANDLE AddKernelObject(std::unique_ptr<KernelObject> object) {
  std::lock_guard<std::mutex> lock(T().mutex);
  uintptr_t key = T().next += 4;
  T().objects[key] = std::move(object);
  return reinterpret_cast<HANDLE>(key);
}

KernelObject* FindKernelObject(HANDLE handle) {
  std::lock_guard<std::mutex> lock(T().mutex);
  auto it = T().objects.find(reinterpret_cast<uintptr_t>(handle));
  return it == T().objects.end() ? nullptr : it->second.get();
}

size_t OpenKernelHandleCount() {
  std::lock_guard<std::mutex> lock(T().mutex);
  return T().objects.size();
}

}  // namespace winsim

using namespace winsim;

extern "C" BOOL WINAPI CloseHandle(HANDLE hObject) {
  std::unique_ptr<KernelObject> object;
  {
    std::lock_guard<std::mutex> lock(T().mutex);
    auto it = T().objects.find(reinterpret_cast<uintptr_t>(hObject));
    if (it == T().objects.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    // The record is moved out while locked but destroyed when this function returns, after the
    // lock is gone.
    object = std::move(it->second);
    T().objects.erase(it);
  }
  if (object->kind != KernelObject::Kind::File) return TRUE;
  // The handle goes either way; a failed close means that what was written
  // may not have reached the disk.
  const int fd = std::exchange(object->fd, -1);
  // Queried before the real close, so an injected failure still closes the descriptor.
  const bool injected = FileCallFails();
  if (close(fd) != 0 || injected) {
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  return TRUE;
}

extern "C" DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  KernelObject* object = FindKernelObject(hHandle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  // A pidfd becomes readable when its process ends, which is what makes the wait return
  // WAIT_OBJECT_0.
  pollfd p{object->fd, POLLIN, 0};
  int timeout = dwMilliseconds == INFINITE ? -1 : static_cast<int>(dwMilliseconds);
  int r = poll(&p, 1, timeout);
  if (r < 0) return WAIT_FAILED;
  return r == 0 ? WAIT_TIMEOUT : WAIT_OBJECT_0;
}

extern "C" BOOL WINAPI GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
  KernelObject* object = FindKernelObject(hProcess);
  if (!object || !lpExitCode) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  siginfo_t info{};
  // WNOWAIT leaves the child waitable for later calls and for the destructor's reap; an si_pid of
  // 0 means it has not ended.
  if (waitid(P_PIDFD, static_cast<id_t>(object->fd), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0) {
    *lpExitCode = STILL_ACTIVE;
    return TRUE;
  }
  *lpExitCode = info.si_code == CLD_EXITED ? static_cast<DWORD>(info.si_status) : 1;
  return TRUE;
}

extern "C" DWORD WINAPI GetCurrentProcessId(void) { return static_cast<DWORD>(getpid()); }

extern "C" DWORD WINAPI GetCurrentThreadId(void) { return static_cast<DWORD>(syscall(SYS_gettid)); }

extern "C" void WINAPI Sleep(DWORD dwMilliseconds) { usleep(static_cast<useconds_t>(dwMilliseconds) * 1000); }

extern "C" DWORD WINAPI GetTickCount(void) {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Milliseconds from an arbitrary monotonic start, cut to 32 bits, so the value wraps about every
  // 49.7 days.
  return static_cast<DWORD>(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}
