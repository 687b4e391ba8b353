// check and finish with non-ASCII versions and file names, in the ANSI code
// pages GBK and UTF-8.
#include <string>
#include <tuple>

#include "FinishFixture.h"
#include "NonAsciiCases.h"
#include "win32/CodePage.h"

namespace provider_test {
namespace {

class NonAsciiText : public FinishTest, public testing::WithParamInterface<std::tuple<unsigned, NonAsciiCase>> {
 protected:
  NonAsciiText() : m_acp("WINSIM_ACP", std::to_string(CodePage()).c_str()) { winsim::ResetAnsiCodePage(); }
  ~NonAsciiText() override { winsim::ResetAnsiCodePage(); }

  static unsigned CodePage() { return std::get<0>(GetParam()); }
  static const char* Text() { return std::get<1>(GetParam()).text; }
  static std::string Ansi() { return InCodePage(Text(), CodePage()); }

  ScopedEnvironment m_acp;
};

TEST_P(NonAsciiText, PublishedVersionEqualToTheInstalledOne) {
  for (bool bMark : {false, true}) {
    SCOPED_TRACE(bMark ? "published with a byte-order mark" : "published without a byte-order mark");
    LoopbackServer server(Reply(HttpResponse(200, bMark ? WithByteOrderMark(RemoteManifest(Text())) : RemoteManifest(Text()))));
    ServeOnDefaultPort(server);
    WriteFile("Update.xml", LocalDeclaringUtf8(Ansi()));

    EXPECT_EQ(CallExport(check), kUpToDate);
  }
}

TEST_P(NonAsciiText, NewVersionSavedInTheAnsiCodePage) {
  LoopbackServer server(Reply(HttpResponse(200, WithByteOrderMark(RemoteManifest(Text())))));
  ServeOnDefaultPort(server);
  WriteFile("Update.xml", LocalDeclaringUtf8("1.0"));

  ASSERT_EQ(CallExport(check), kUpdateDue);

  std::string saved = ReadFile("Server.xml").value_or("");
  EXPECT_NE(saved.find("version=\"" + Ansi() + "\""), std::string::npos) << saved;
}

TEST_P(NonAsciiText, FinishMovesTheFileAndRecordsTheVersion) {
  PlaceNonAsciiEntry(Text(), CodePage());

  EXPECT_EQ(CallExport(finish), (Outcome{true, 0}));

  ExpectNonAsciiEntryFinished(Text(), CodePage());
}

INSTANTIATE_TEST_SUITE_P(Provider, NonAsciiText,
                         testing::Combine(testing::Values(936u, 65001u), testing::ValuesIn(NonAsciiCases())),
                         [](const auto& info) {
                           return std::get<1>(info.param).name + std::string("_") +
                                  std::to_string(std::get<0>(info.param));
                         });

}  // namespace
}  // namespace provider_test
