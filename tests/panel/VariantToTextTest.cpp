// The text of the browser's URL argument, whatever VARIANT carries it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "panel/HandOver.h"
#include "win32/CodePage.h"

namespace {

// One VARIANT and the text VariantToText is expected to give for it in each code page.
struct TextCase {
  const char* name;
  VARIANT value;
  const char* text;
};

// Starts from VariantInit and sets only the type; each case then fills the member it needs.
VARIANT Make(VARTYPE vt) {
  VARIANT v;
  VariantInit(&v);
  v.vt = vt;
  return v;
}

// Globals, so the by-reference VARIANTs point at storage that outlives Cases() and every copy the
// tests make.
LONG g_referencedNumber = 42;
BSTR g_referencedText = nullptr;

std::vector<TextCase> Cases() {
  // Allocated once and never freed, because the ByRefBstr case keeps a pointer to this variable
  // for the whole run.
  if (!g_referencedText) g_referencedText = SysAllocString(u"http://host/clientex/bin/index.php?a=1");
  VARIANT i4 = Make(VT_I4);
  i4.lVal = -17;
  VARIANT r8 = Make(VT_R8);
  r8.dblVal = 1.5;
  VARIANT byRefI4 = Make(VT_BYREF | VT_I4);
  byRefI4.plVal = &g_referencedNumber;
  VARIANT byRefBstr = Make(VT_BYREF | VT_BSTR);
  byRefBstr.pbstrVal = &g_referencedText;
  // No pointer is stored in this case, and its expected text is empty.
  VARIANT byRefNothing = Make(VT_BYREF | VT_BSTR);
  VARIANT boolean = Make(VT_BOOL);
  boolean.boolVal = VARIANT_TRUE;
  // Only numbers, referenced numbers and strings give text: VT_I4 in decimal, VT_R8 with six
  // decimals; VT_BOOL, VT_EMPTY and VT_DISPATCH give "".
  return {{"I4", i4, "-17"},
          {"R8", r8, "1.500000"},
          {"ByRefI4", byRefI4, "42"},
          {"ByRefBstr", byRefBstr, "http://host/clientex/bin/index.php?a=1"},
          {"ByRefToNothing", byRefNothing, ""},
          {"Empty", Make(VT_EMPTY), ""},
          {"Bool", boolean, ""},
          {"Dispatch", Make(VT_DISPATCH), ""}};
}

// The ANSI code page of the process for the length of one test.
class InCodePage {
 public:
  explicit InCodePage(const char* codePage) {
    // The variable is set before the reset so that the reset reads the chosen code page; the
    // destructor unsets it and resets again.
    setenv("WINSIM_ACP", codePage, 1);
    winsim::ResetAnsiCodePage();
  }
  ~InCodePage() {
    unsetenv("WINSIM_ACP");
    winsim::ResetAnsiCodePage();
  }
  // Not copyable, so no second object can unset the variable early.
  InCodePage(const InCodePage&) = delete;
  InCodePage& operator=(const InCodePage&) = delete;
};

const char* const kCodePages[] = {"65001", "936"};

class VariantText : public ::testing::TestWithParam<std::tuple<const char*, TextCase>> {
 protected:
  // A member initialiser, so the code page is in force before the test body runs and until the
  // fixture is destroyed.
  InCodePage m_codePage{std::get<0>(GetParam())};
};

}  // namespace

TEST_P(VariantText, FollowsTheVariantsType) {
  VARIANT v = std::get<1>(GetParam()).value;
  EXPECT_STREQ(VariantToText(&v), std::get<1>(GetParam()).text);
}

// Every case runs under both code pages, with names such as I4_65001.
INSTANTIATE_TEST_SUITE_P(Cases, VariantText, ::testing::Combine(::testing::ValuesIn(kCodePages), ::testing::ValuesIn(Cases())),
                         [](const auto& info) {
                           return std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param);
                         });

namespace {

// "双线服务器" in each ANSI code page.
struct AnsiText {
  const char* codePage;
  const char* text;
};

// The expected bytes of the same server text in each of the two code pages.
const AnsiText kServerListTexts[] = {
    {"65001", "\xE5\x8F\x8C\xE7\xBA\xBF\xE6\x9C\x8D\xE5\x8A\xA1\xE5\x99\xA8"},
    {"936", "\xCB\xAB\xCF\xDF\xB7\xFE\xCE\xF1\xC6\xF7"},
};

class VariantString : public ::testing::TestWithParam<AnsiText> {
 protected:
  InCodePage m_codePage{GetParam().codePage};
};

}  // namespace

TEST_P(VariantString, ComesOutInTheAnsiCodePage) {
  VARIANT v = Make(VT_BSTR);
  v.bstrVal = SysAllocString(u"双线服务器");
  // The direct BSTR and the by-reference one must give the same bytes; VariantClear then frees the
  // string that byRef only points at.
  EXPECT_STREQ(VariantToText(&v), GetParam().text);
  VARIANT byRef = Make(VT_BYREF | VT_BSTR);
  byRef.pbstrVal = &v.bstrVal;
  EXPECT_STREQ(VariantToText(&byRef), GetParam().text);
  VariantClear(&v);
}

INSTANTIATE_TEST_SUITE_P(CodePages, VariantString, ::testing::ValuesIn(kServerListTexts),
                         [](const auto& info) { return std::string(info.param.codePage); });
