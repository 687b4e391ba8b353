// The file calls as the system relies on them: rename refuses an existing
// target, both separators work, names are in the ANSI code page, a
// read-only file cannot be deleted, a new file replaces an old one in one
// step, and any one call can be made to fail.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Installation.h"
#include "framework.h"
#include "win32/CodePage.h"
#include "win32/FileFaults.h"

namespace provider_test {
namespace {

// Each test gets its own Installation: a fresh temporary folder that is the current directory
// until the fixture is destroyed, so every relative name below stays inside it.
class CrtFiles : public testing::Test {
 protected:
  Installation m_installation;
};

// errno is cleared first so the check sees only what rename sets. Both files keep their content,
// so a refused rename moves nothing.
TEST_F(CrtFiles, RenameRefusesAnExistingTarget) {
  WriteFile("from", "new");
  WriteFile("to", "old");
  errno = 0;
  EXPECT_EQ(rename("from", "to"), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(ReadFile("to"), "old");
  EXPECT_EQ(ReadFile("from"), "new");
}

// A missing source reports ENOENT rather than the EACCES that an existing target gives.
TEST_F(CrtFiles, RenameOfAMissingSourceSaysSo) {
  errno = 0;
  EXPECT_EQ(rename("missing", "to"), -1);
  EXPECT_EQ(errno, ENOENT);
}

// The file is created through forward slashes, then reached with backslashes and with a mixed
// path. The last check shows that deleting the file leaves the folder that WriteFile created.
TEST_F(CrtFiles, BothSeparatorsWork) {
  WriteFile("dir/sub/file", "x");
  EXPECT_EQ(_access("dir\\sub\\file", 0), 0);
  EXPECT_EQ(rename("dir\\sub/file", "dir/moved"), 0);
  EXPECT_EQ(ReadFile("dir/moved"), "x");
  EXPECT_TRUE(DeleteFileA("dir\\moved"));
  EXPECT_EQ(_access("dir/moved", 0), -1);
  EXPECT_EQ(_access("dir", 0), 0) << "a folder exists too";
}

// CREATE_NEW with no sharing fails when the name already exists or its folder is missing; the next
// test checks both errors.
HANDLE CreateNew(const std::string& name) {
  return CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The result is true only if creation succeeded, the write reported success with every byte taken,
// and CloseHandle succeeded.
bool WriteNew(const std::string& name, const std::string& content) {
  HANDLE hFile = CreateNew(name);
  DWORD written = 0;
  // Short-circuiting skips the write when creation failed; comparing written with the size makes a
  // short write count as a failure.
  bool ok = hFile != INVALID_HANDLE_VALUE && ::WriteFile(hFile, content.data(), static_cast<DWORD>(content.size()),
                                                       &written, nullptr) && written == content.size();
  return CloseHandle(hFile) && ok;
}

// This checks the replace-in-one-step pattern the system relies on: write a new file, then move it
// over the old one with MOVEFILE_REPLACE_EXISTING.
TEST_F(CrtFiles, NewFileReplacesTheOldInOneStep) {
  WriteFile("kept", "old");
  EXPECT_EQ(CreateNew("kept"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(CreateNew("nowhere\\new"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  // ASSERT, because every later step needs "new" to exist.
  ASSERT_TRUE(WriteNew("new", "fresh"));
  EXPECT_EQ(ReadFile("kept"), "old");
  EXPECT_TRUE(MoveFileExA("new", "kept", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(ReadFile("kept"), "fresh");
  EXPECT_FALSE(Exists("new"));

  // The "new" file is written again, and chmod 0444 makes "kept" read-only. The refused move keeps
  // "fresh" in "kept" and leaves "new" where it is.
  ASSERT_TRUE(WriteNew("new", "refused"));
  chmod("kept", 0444);
  EXPECT_FALSE(MoveFileExA("new", "kept", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << "a read-only file is not replaced";
  EXPECT_EQ(ReadFile("kept"), "fresh");
}

// In GBK, "乗" is 0x81 0x5C: its trail byte is the platform's separator.
TEST_F(CrtFiles, AnsiNamesAreDecodedBeforeTheirSeparatorsAreRead) {
  // WINSIM_ACP is set for this test's scope and the code page is reset after it. The second reset
  // at the end runs while the variable is still set, because acp is restored only when it leaves
  // scope.
  ScopedEnvironment acp("WINSIM_ACP", "936");
  winsim::ResetAnsiCodePage();
  // The ANSI name is two bytes, and its second byte equals '\\'. The file is created with
  // WriteFile under the UTF-8 spelling, and every call below passes the ANSI bytes.
  const std::string folder = "\x81\x5C";
  const std::string file = folder + "\\" + folder + ".txt";
  const std::string moved = folder + "\\moved";
  WriteFile("乗/乗.txt", "x");

  EXPECT_EQ(_access(file.c_str(), 0), 0);
  EXPECT_EQ(rename(file.c_str(), moved.c_str()), 0);
  EXPECT_EQ(ReadFile("乗/moved"), "x");
  EXPECT_TRUE(WriteNew(file, "y"));
  EXPECT_EQ(ReadFile("乗/乗.txt"), "y") << "the name on disk is in UTF-8";
  EXPECT_TRUE(MoveFileExA(file.c_str(), moved.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(ReadFile("乗/moved"), "y");
  EXPECT_TRUE(DeleteFileA(moved.c_str()));
  EXPECT_FALSE(Exists("乗/moved"));
  winsim::ResetAnsiCodePage();
}

// One DeleteFileA failure: name becomes the test-name suffix, path is what is deleted, and error
// is the expected GetLastError value.
struct DeleteCase {
  const char* name;
  const char* path;
  DWORD error;
};

// The rows cover a missing file, a missing folder, the read-only file that the test makes with
// 0444, and a folder that exists because WriteFile created "folder/inside".
const DeleteCase kDeleteCases[] = {
    {"Missing", "missing.dll", ERROR_FILE_NOT_FOUND},
    {"FolderMissing", "nowhere/file.dll", ERROR_PATH_NOT_FOUND},
    {"ReadOnly", "readonly.dll", ERROR_ACCESS_DENIED},
    {"Folder", "folder", ERROR_ACCESS_DENIED},
};

// Deriving from CrtFiles gives every row its own fresh Installation.
class DeleteFileFailure : public CrtFiles, public testing::WithParamInterface<DeleteCase> {};

// Every row places the same files, so the read-only file exists in each one; the last check shows
// it survives whatever path was deleted.
TEST_P(DeleteFileFailure, ReportsThePlatformError) {
  WriteFile("readonly.dll", "in use");
  chmod("readonly.dll", 0444);
  WriteFile("folder/inside", "");
  EXPECT_FALSE(DeleteFileA(GetParam().path));
  EXPECT_EQ(GetLastError(), GetParam().error);
  EXPECT_EQ(ReadFile("readonly.dll"), "in use");
}

// The generator uses each row's name, so the tests appear as
// StandIn/DeleteFileFailure.ReportsThePlatformError/Missing and so on.
INSTANTIATE_TEST_SUITE_P(StandIn, DeleteFileFailure, testing::ValuesIn(kDeleteCases),
                         [](const testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

// Calls are counted from arming, and only the second fails: three _access calls give 0, -1, 0 and
// a count of 3. Arming with 0 at the end disarms the fault.
TEST_F(CrtFiles, TheChosenCallFails) {
  WriteFile("a", "a");
  winsim::FailFileCall(2);
  EXPECT_EQ(_access("a", 0), 0);
  EXPECT_EQ(_access("a", 0), -1) << "the second call";
  EXPECT_EQ(_access("a", 0), 0);
  EXPECT_EQ(winsim::FileCallCount(), 3u);
  winsim::FailFileCall(0);
}

// A full disk: the write takes part of the bytes and fails.
TEST_F(CrtFiles, AFailingWriteTakesPartOfTheBytes) {
  // The file is created before arming, so the 8-byte write is call 1 and fails after taking 4
  // bytes. written starts at 99, so the check shows the call set it. The close is call 2.
  HANDLE hFile = CreateNew("new");
  ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
  winsim::FailFileCall(1);
  DWORD written = 99;
  EXPECT_FALSE(::WriteFile(hFile, "12345678", 8, &written, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
  EXPECT_EQ(written, 4u);
  EXPECT_TRUE(CloseHandle(hFile));
  EXPECT_EQ(winsim::FileCallCount(), 2u);
  winsim::FailFileCall(0);
  EXPECT_EQ(ReadFile("new"), "1234");
}

// A fresh process reads WINSIM_FAIL_FILE_OP when it starts: the probe
// exits with 0 exactly when its first file call fails and its second does not.
int RunFaultProbe(const char* failingCall) {
  // A child process is used because the variable is read only when a process starts; setenv in the
  // child leaves this process's environment unchanged.
  pid_t child = fork();
  if (child == 0) {
    if (failingCall) setenv("WINSIM_FAIL_FILE_OP", failingCall, 1);
    // The probe is looked for beside the running test executable, found through /proc/self/exe.
    std::string probe = std::filesystem::canonical("/proc/self/exe").parent_path() / "file_fault_probe";
    execl(probe.c_str(), "file_fault_probe", nullptr);
    // This is reached only if execl fails; _exit keeps the child from running this process's exit
    // handlers.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // -1 when the child did not exit normally, for example when a signal ended it.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CrtFileFaults, ArmedByTheEnvironment) {
  // With "1" the probe's first call fails and it exits 0. With the variable absent nothing fails,
  // so the probe exits 1.
  EXPECT_EQ(RunFaultProbe("1"), 0);
  EXPECT_EQ(RunFaultProbe(nullptr), 1);
}

}  // namespace
}  // namespace provider_test
