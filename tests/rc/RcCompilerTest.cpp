// Scripts compiled into resources, as the build compiles the program's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RcCompiler.h"
#include "win32/DialogTemplate.h"

namespace {

// The one dialog template the script compiles to.
winsim::DialogTemplateData CompiledDialog(const std::string& script) {
  rc::Compiler compiler(".");
  const std::vector<rc::Resource> resources = compiler.Compile(script);
  winsim::DialogTemplateData dialog;
  EXPECT_EQ(resources.size(), 1u);
  if (resources.size() == 1) {
    EXPECT_TRUE(winsim::ParseDialogTemplate(resources[0].bytes.data(), resources[0].bytes.size(), dialog));
  }
  return dialog;
}

}  // namespace

// A sum or a negation past the largest number wraps around instead of
// overflowing; a template keeps the low bits.
TEST(ResourceCompiler, ExpressionsWrapAroundInsteadOfOverflowing) {
  const winsim::DialogTemplateData dialog =
      CompiledDialog("1 DIALOGEX 9223372036854775807 + 2, -(~9223372036854775807), 0x10000 + 7, - 5\nBEGIN\nEND\n");
  EXPECT_EQ(dialog.x, 1);
  EXPECT_EQ(dialog.y, 0);
  EXPECT_EQ(dialog.cx, 7);
  EXPECT_EQ(dialog.cy, -5);
}
