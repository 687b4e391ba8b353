/*
 * Shared data and helpers for the finish tests: a published manifest at 2.0, a set of installed
 * targets each with its download, and the tables of FinishCase and NoRegistrationCase rows that
 * parameterized tests iterate. A test places a row with PlaceFinishCase, calls finish, then checks
 * the outcome with ExpectFinishCaseAfter. File tables map a path to optional content. When
 * placing, an absent content is skipped; when checking, it means the file must not exist. The
 * other helpers cover a fixed two-entry installation in which only the first entry fails.
 */
#include "FinishCases.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "Installation.h"

namespace provider_test {

const std::string kPublished = RemoteManifest("2.0");
// Each target holds its old content with its ".tmp" download beside it: one at the top level and
// one in "sub".
const Files kInstalledAndDownloaded = {
    {"a.dll", "old a"}, {"a.dll.tmp", "new a"}, {"sub/b.dat", "old b"}, {"sub/b.dat.tmp", "new b"}};
namespace {

// The outcome when every entry moves: each target holds its download's content, and neither a
// ".tmp" nor a set-aside ".old" is left.
const Files kAllReplaced = {{"a.dll", "new a"},
                            {"a.dll.tmp", std::nullopt},
                            {"a.dll.old", std::nullopt},
                            {"sub/b.dat", "new b"},
                            {"sub/b.dat.tmp", std::nullopt}};
}  // namespace

// Entries that match the two targets in kInstalledAndDownloaded; FileEntry writes its path and
// name as separate attributes.
const std::string kTwoEntries = FileEntry("", "a.dll") + FileEntry("sub/", "b.dat");

std::string Local(std::string_view entries) { return LocalManifest("1.0", "http://127.0.0.1", "/m.xml", entries); }

// The rows are built once, on first call, as a function-local static, so the returned reference
// stays valid for the whole run.
const std::vector<FinishCase>& FinishCases() {
  // Rows are read by PlaceFinishCase and ExpectFinishCaseAfter in this order: name, local text,
  // server text, files before, a flag, local outcome, whether Server.xml is kept, files after. For
  // example, in EntryFolderMissing, c.dll is skipped while a.dll and b.dat still get their new
  // content, so the version stays 1.0 and the list is emptied. In rows where the server manifest
  // is missing or unreadable, every file is still replaced but Update.xml is left as it was.
  static const std::vector<FinishCase> cases = {
      {"LocalManifestMissing", std::nullopt, kPublished, kInstalledAndDownloaded, false, Local::Untouched, true,
       kInstalledAndDownloaded},
      {"LocalManifestMalformed", "<update version=\"1.0\"><files>", kPublished, kInstalledAndDownloaded, false,
       Local::Untouched, true, kInstalledAndDownloaded},
      {"LocalCutInsideACharacter",
       CutInsideACharacter("<?xml version=\"1.0\"?>\n<update version=\"1.0\"><files>" + kTwoEntries), kPublished,
       kInstalledAndDownloaded, false, Local::Untouched, true, kInstalledAndDownloaded},
      {"ServerCutInsideACharacter", Local(kTwoEntries),
       CutInsideACharacter("<?xml version=\"1.0\"?>\n<publish><release version=\"2.0\" />notes "),
       kInstalledAndDownloaded, false, Local::Untouched, true, kAllReplaced},
      {"NoRootElement", "<?xml version=\"1.0\"?><!-- nothing -->", kPublished, {}, false, Local::Untouched, true, {}},
      {"NoListElement",
       "<update version=\"1.0\">only text</update>",
       kPublished,
       {},
       false,
       Local::Untouched,
       true,
       {}},
      {"ListWithoutEntries", Local(""), kPublished, {}, true, Local::Untouched, true, {}},
      {"ListOfCommentsOnly", Local("<!-- a --><!-- b -->"), kPublished, {}, true, Local::Untouched, true, {}},
      {"EarlierElementTakenAsTheList", "<update version=\"1.0\"><notes/><files>" + kTwoEntries + "</files></update>",
       kPublished, kInstalledAndDownloaded, true, Local::Untouched, true, kInstalledAndDownloaded},
      {"EveryEntryMoved", Local(kTwoEntries), kPublished, kInstalledAndDownloaded, true, Local::EmptiedVersionRecorded,
       false, kAllReplaced},
      {"CommentsAndTextBetweenEntries",
       Local("<!-- first -->" + FileEntry("", "a.dll") + "text" + FileEntry("sub/", "b.dat")), kPublished,
       kInstalledAndDownloaded, true, Local::EmptiedVersionRecorded, false, kAllReplaced},
      {"NewFileCreated",
       Local(FileEntry("", "new.txt")),
       kPublished,
       {{"new.txt.tmp", "new"}},
       true,
       Local::EmptiedVersionRecorded,
       false,
       {{"new.txt", "new"}, {"new.txt.tmp", std::nullopt}}},
      {"PathWithoutSeparator",
       Local(FileEntry("lib", "x.dll")),
       kPublished,
       {{"libx.dll.tmp", "new"}},
       true,
       Local::EmptiedVersionRecorded,
       false,
       {{"libx.dll", "new"}, {"lib/x.dll", std::nullopt}}},
      {"BackslashSeparator",
       Local(FileEntry("sub\\", "b.dat")),
       kPublished,
       {{"sub/b.dat", "old b"}, {"sub/b.dat.tmp", "new b"}},
       true,
       Local::EmptiedVersionRecorded,
       false,
       {{"sub/b.dat", "new b"}, {"sub/b.dat.tmp", std::nullopt}}},
      {"EntryLacksPath",
       Local("<file name=\"a.dll\"/>" + FileEntry("sub/", "b.dat")),
       kPublished,
       kInstalledAndDownloaded,
       false,
       Local::EmptiedVersionKept,
       false,
       {{"a.dll", "old a"}, {"a.dll.tmp", "new a"}, {"sub/b.dat", "new b"}}},
      {"EntryLacksName",
       Local(FileEntry("sub/", "b.dat") + "<file path=\"\"/>"),
       kPublished,
       kInstalledAndDownloaded,
       false,
       Local::EmptiedVersionKept,
       false,
       {{"a.dll", "old a"}, {"sub/b.dat", "new b"}}},
      {"DownloadMissing",
       Local(kTwoEntries),
       kPublished,
       {{"a.dll", "old a"}, {"sub/b.dat", "old b"}, {"sub/b.dat.tmp", "new b"}},
       false,
       Local::EmptiedVersionKept,
       false,
       {{"a.dll", "old a"}, {"sub/b.dat", "new b"}}},
      {"EntryFolderMissing",
       Local(FileEntry("missing/", "c.dll") + kTwoEntries),
       kPublished,
       kInstalledAndDownloaded,
       false,
       Local::EmptiedVersionKept,
       false,
       {{"a.dll", "new a"}, {"sub/b.dat", "new b"}, {"missing/c.dll", std::nullopt}}},
      {"InstalledFilesNamedLikeTheSetAsideCopyKept",
       Local(FileEntry("", "a.dll")),
       kPublished,
       {{"a.dll", "old a"}, {"a.dll.tmp", "new a"}, {"a.dll.old", "installed a.old"}, {"a.dll.old1", "installed a.old1"}},
       true,
       Local::EmptiedVersionRecorded,
       false,
       {{"a.dll", "new a"},
        {"a.dll.tmp", std::nullopt},
        {"a.dll.old", "installed a.old"},
        {"a.dll.old1", "installed a.old1"},
        {"a.dll.old2", std::nullopt}}},
      {"ServerManifestMissing", Local(kTwoEntries), std::nullopt, kInstalledAndDownloaded, false, Local::Untouched,
       false, kAllReplaced},
      {"ServerManifestMalformed", Local(kTwoEntries), "<publish><release version=\"2.0\">", kInstalledAndDownloaded,
       false, Local::Untouched, true, kAllReplaced},
      {"ServerManifestWithoutRoot", Local(kTwoEntries), "<!-- nothing -->", kInstalledAndDownloaded, false,
       Local::Untouched, true, kAllReplaced},
      {"ServerManifestWithoutVersionElement", Local(kTwoEntries), "<publish/>", kInstalledAndDownloaded, false,
       Local::Untouched, true, kAllReplaced},
      {"ServerManifestWithoutVersion", Local(kTwoEntries), "<publish><release/></publish>", kInstalledAndDownloaded,
       false, Local::Untouched, true, kAllReplaced},

  };
  return cases;
}

// Each row has a name, one local entry for x.dll and the files placed. The marks cover a
// capitalized "True", "yes", no mark, and "true" with either the download missing or both old and
// new files present.
const std::vector<NoRegistrationCase>& NoRegistrationCases() {
  static const std::vector<NoRegistrationCase> cases = {
      {"MarkInOtherCase", FileEntry("", "x.dll", "True"), {{"x.dll.tmp", "new"}}},
      {"OtherMark", FileEntry("", "x.dll", "yes"), {{"x.dll.tmp", "new"}}},
      {"NoMark", FileEntry("", "x.dll"), {{"x.dll.tmp", "new"}}},
      {"MarkedButDownloadMissing", FileEntry("", "x.dll", "true"), {{"x.dll", "old"}}},
      {"MarkedButTargetInUse", FileEntry("", "x.dll", "true"), {{"x.dll", "old"}, {"x.dll.tmp", "new"}}},

  };
  return cases;
}

// Entries with no content are skipped, so an expectation table can be placed as well; WriteFile
// creates any parent folders.
void Place(const Files& files) {
  for (const auto& [path, content] : files) {
    if (content) WriteFile(path, *content);
  }
}

// An absent content expects ReadFile to fail to open the path, meaning the file is gone; the path
// is streamed so a failure names its entry.
void ExpectFiles(const Files& files) {
  for (const auto& [path, content] : files) EXPECT_EQ(ReadFile(path), content) << path;
}

// The ASSERT ends the check before the root is used when Update.xml cannot be loaded. The first
// child element is the file list, which LocalManifest places right under the root.
void ExpectLocalEmptied(const char* version) {
  TiXmlDocument local("Update.xml");
  ASSERT_TRUE(local.LoadFile());
  const TiXmlElement* root = local.RootElement();
  EXPECT_STREQ(root->Attribute("version"), version);
  EXPECT_STREQ(root->Attribute("url"), "http://127.0.0.1") << "the rest of the manifest stays";
  EXPECT_EQ(root->FirstChildElement()->FirstChild(), nullptr) << "the list is emptied";
}

// The standard two-entry setup: a 1.0 local manifest, the 2.0 published one, and both targets with
// their downloads.
void PlaceTwoEntries() {
  WriteFile("Update.xml", Local(kTwoEntries));
  WriteFile("Server.xml", kPublished);
  Place(kInstalledAndDownloaded);
}

// The version stays 1.0 but the list is emptied; a.dll keeps its old content and its download and
// has no ".old", while sub/b.dat is replaced.
void ExpectFirstOfTwoEntriesFailed() {
  ExpectLocalEmptied("1.0");
  ExpectFiles({{"a.dll", "old a"}, {"a.dll.tmp", "new a"}, {"a.dll.old", std::nullopt}, {"sub/b.dat", "new b"}});
}

// A row whose local or server text is absent leaves that file missing, which is how the "Missing"
// rows are set up.
void PlaceFinishCase(const FinishCase& c) {
  if (c.local) WriteFile("Update.xml", *c.local);
  if (c.server) WriteFile("Server.xml", *c.server);
  Place(c.before);
}

// ExpectFinishCaseAfter has no case for other values of localAfter, so only the three listed
// outcomes are checked.
void ExpectFinishCaseAfter(const FinishCase& c) {
  switch (c.localAfter) {
    case Local::Untouched:
      // For a row without a local manifest, c.local is empty, so this expects Update.xml to still
      // not exist.
      EXPECT_EQ(ReadFile("Update.xml"), c.local);
      break;
    case Local::EmptiedVersionKept:
      ExpectLocalEmptied("1.0");
      break;
    case Local::EmptiedVersionRecorded:
      ExpectLocalEmptied("2.0");
      break;
  }
  // When the row keeps Server.xml, its original text must still be there; otherwise the file must
  // be gone.
  EXPECT_EQ(ReadFile("Server.xml"), c.serverKept ? c.server : std::nullopt);
  ExpectFiles(c.after);
}

}  // namespace provider_test
