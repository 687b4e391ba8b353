// check and finish in the Windows build under Wine with non-ASCII versions
// and file names, in the ANSI code pages GBK and UTF-8.
#include <string>
#include <tuple>

#include "NonAsciiCases.h"
#include "WineFixture.h"

namespace wine_test {
namespace {

using namespace provider_test;

// Each instance pairs a code page with a non-ASCII case; the helpers below derive the page number
// and the case's text converted into that page.
class NonAsciiUnderWine : public WineTest, public testing::WithParamInterface<std::tuple<CodePage, NonAsciiCase>> {
 protected:
  static CodePage Page() { return std::get<0>(GetParam()); }
  // GBK is Windows code page 936 and UTF-8 is 65001; these numbers go to the conversion and
  // placement helpers.
  static unsigned PageNumber() { return Page() == CodePage::Gbk ? 936 : 65001; }
  static const char* Text() { return std::get<1>(GetParam()).text; }
  static std::string Ansi() { return InCodePage(Text(), PageNumber()); }
};

TEST_P(NonAsciiUnderWine, PublishedVersionEqualToTheInstalledOne) {
  for (bool bMark : {false, true}) {
    SCOPED_TRACE(bMark ? "published with a byte-order mark" : "published without a byte-order mark");
    // The server publishes the case's text unconverted, with and without a byte-order mark, while
    // Update.xml holds the version converted to the ANSI page; check must still find the two
    // equal.
    const std::string published = RemoteManifest(Text());
    auto server = ServeOnHttpPort(Reply(HttpResponse(200, bMark ? WithByteOrderMark(published) : published)));
    WriteFile("Update.xml", LocalDeclaringUtf8(Ansi(), "http://" + server->Address()));

    EXPECT_EQ(CallUnderWine("check", Page()), kUpToDate);
  }
}

TEST_P(NonAsciiUnderWine, NewVersionSavedInTheAnsiCodePage) {
  auto server = ServeOnHttpPort(Reply(HttpResponse(200, WithByteOrderMark(RemoteManifest(Text())))));
  WriteFile("Update.xml", LocalDeclaringUtf8("1.0", "http://" + server->Address()));

  ASSERT_EQ(CallUnderWine("check", Page()), kUpdateDue);

  // A missing Server.xml reads as empty, so the find below fails and the empty text is printed.
  std::string saved = ReadFile("Server.xml").value_or("");
  EXPECT_NE(saved.find("version=\"" + Ansi() + "\""), std::string::npos) << saved;
}

TEST_P(NonAsciiUnderWine, FinishMovesTheFileAndRecordsTheVersion) {
  PlaceNonAsciiEntry(Text(), PageNumber());

  EXPECT_EQ(CallUnderWine("finish", Page()), (Outcome{true, 0}));

  ExpectNonAsciiEntryFinished(Text(), PageNumber());
}

INSTANTIATE_TEST_SUITE_P(Wine, NonAsciiUnderWine,
                         testing::Combine(testing::Values(CodePage::Gbk, CodePage::Utf8),
                                          testing::ValuesIn(NonAsciiCases())),
                         [](const auto& info) {
                           // Test names join the case's name with the page number, so a case named
                           // x under GBK becomes x_936.
                           return std::get<1>(info.param).name +
                                  std::string(std::get<0>(info.param) == CodePage::Gbk ? "_936" : "_65001");
                         });

}  // namespace
}  // namespace wine_test
