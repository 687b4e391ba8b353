// Files with the platform's semantics: the C run-time's _access and rename,
// DeleteFileA, and writing a new file (CreateFileA, WriteFile, MoveFileExA).
// Both '\' and '/' separate path components.
#pragma once

#include <cstdio>

#include "WinBase.h"
#include "WinDef.h"

extern "C" {

// The C run-time's existence test. Only mode 0 is supported: the system asks
// nothing else.
int __cdecl _access(const char* path, int mode);

// The C run-time's rename moves the file with the platform's file move, which
// fails (errno EACCES) when the target exists. Product code calls `rename`
// from <cstdio> as on the platform; its modules are linked with
// --wrap=rename, which sends exactly their calls here. Exporting a `rename`
// from the shared stand-in instead would interpose glibc's for the whole
// process (libcurl, TinyXML, the host's tools), which rely on POSIX rename.
int __cdecl __wrap_rename(const char* oldName, const char* newName);

// A read-only file (no owner write permission) cannot be deleted, as on the
// platform, even by a privileged user.
BOOL WINAPI DeleteFileA(LPCSTR lpFileName);

#define GENERIC_WRITE 0x40000000
#define CREATE_NEW 1
#define FILE_ATTRIBUTE_NORMAL 0x80
#define MOVEFILE_REPLACE_EXISTING 0x1

// Only what writing a new file takes: GENERIC_WRITE, no sharing, CREATE_NEW,
// FILE_ATTRIBUTE_NORMAL, no security or template. The handle is closed with
// CloseHandle.
HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                          LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                          DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
// Synchronous writes only (no OVERLAPPED).
BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
                      LPVOID lpOverlapped);
// Only MOVEFILE_REPLACE_EXISTING: the file takes the new name, replacing a
// file of that name in one step.
BOOL WINAPI MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags);

}  // extern "C"
