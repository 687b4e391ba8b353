// finish when any one of its file calls fails: no installed target is ever
// lost, no download is lost with it, the new version is recorded only when
// every target holds its new content, and a save of the local manifest that
// fails leaves the old one whole.
#include <sys/stat.h>
#include <tinyxml.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FinishFixture.h"
#include "win32/FileFaults.h"

namespace provider_test {
namespace {

struct Target {
  std::string path;
  std::string name;
  const char* mark;
};

const Target kTargets[] = {{"", "a.dll", "true"}, {"sub/", "b.dat", ""}, {"sub\\deep/", "c.txt", ""}};

std::string TargetFile(const Target& t) {
  std::string file = t.path + t.name;
  for (char& ch : file) ch = ch == '\\' ? '/' : ch;
  return file;
}
std::string OldContent(const Target& t) { return "old " + t.name; }
std::string NewContent(const Target& t) { return "new " + t.name; }

class FinishUnderFaults : public FinishTest {
 protected:
  ~FinishUnderFaults() override { winsim::FailFileCall(0); }

  static std::string PlacedLocal() {
    std::string entries;
    for (const Target& t : kTargets) entries += FileEntry(t.path, t.name, t.mark);
    return LocalManifest("1.0", "http://127.0.0.1", "/m.xml", entries);
  }

  void PlaceInstallation() {
    for (const Target& t : kTargets) {
      WriteFile(TargetFile(t), OldContent(t));
      WriteFile(TargetFile(t) + ".tmp", NewContent(t));
    }
    WriteFile("Update.xml", PlacedLocal());
    WriteFile("Server.xml", RemoteManifest("2.0"));
  }

  // Runs finish on a fresh installation with the k-th file call failing
  // (none for 0); returns the number of file calls it made.
  unsigned long FinishFailingCall(unsigned long k) {
    PlaceInstallation();
    winsim::FailFileCall(k);
    CallExport(finish);
    unsigned long calls = winsim::FileCallCount();
    winsim::FailFileCall(0);
    return calls;
  }

  std::string RecordedVersion() {
    TiXmlDocument local("Update.xml");
    return local.LoadFile() ? local.RootElement()->Attribute("version") : "unreadable";
  }

  // After a failed save the old local manifest, byte for byte; otherwise the
  // one saved, whole: its list emptied and the new version recorded exactly
  // when every target is new.
  void ExpectLocalWholeAfterFaultAt(unsigned long k, unsigned long calls, bool allNew) {
    std::optional<std::string> local = ReadFile("Update.xml");
    // The save's own calls (create, write, close, replace) come last but for
    // the deletion of "./Server.xml".
    if (k >= calls - 4 && k < calls) {
      EXPECT_EQ(local, PlacedLocal()) << "a failed save leaves the old manifest";
    } else {
      TiXmlDocument saved("Update.xml");
      ASSERT_TRUE(saved.LoadFile()) << local.value_or("nothing");
      EXPECT_EQ(saved.RootElement()->FirstChildElement()->FirstChild(), nullptr) << "the list is emptied";
      EXPECT_EQ(RecordedVersion() == "2.0", allNew);
    }
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      EXPECT_EQ(entry.path().filename().string().rfind("Update.xml.", 0), std::string::npos)
          << entry.path() << " is left over from the save";
    }
  }
};

TEST_F(FinishUnderFaults, EveryTargetKeepsOldOrNewContent) {
  unsigned long calls = FinishFailingCall(0);
  ASSERT_GE(calls, 3 * 3u + 5) << "at least a test, a move and a delete per entry, then the save";
  ASSERT_EQ(RecordedVersion(), "2.0");

  for (unsigned long k = 1; k <= calls; ++k) {
    SCOPED_TRACE("failing file call " + std::to_string(k));
    FinishFailingCall(k);
    bool allNew = true;
    for (const Target& t : kTargets) {
      std::optional<std::string> content = ReadFile(TargetFile(t));
      ASSERT_TRUE(content == OldContent(t) || content == NewContent(t))
          << TargetFile(t) << " holds " << content.value_or("nothing");
      if (content == OldContent(t)) {
        allNew = false;
        EXPECT_EQ(ReadFile(TargetFile(t) + ".tmp"), NewContent(t)) << "the download stays beside its target";
      }
      EXPECT_FALSE(Exists(TargetFile(t) + ".old"));
    }
    ExpectLocalWholeAfterFaultAt(k, calls, allNew);
    std::error_code ignored;
    for (const char* leftover : {"a.dll", "a.dll.tmp", "sub", "Update.xml", "Server.xml"}) {
      std::filesystem::remove_all(leftover, ignored);
    }
  }
}

}  // namespace
}  // namespace provider_test
