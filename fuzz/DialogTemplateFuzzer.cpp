// Dialog templates (DLGTEMPLATE and DLGTEMPLATEEX) as the dialog manager
// reads them, bounded by the resource's size. A template that reads is
// written out again: writing what that gives back reproduces it exactly.
#include <cstdlib>

#include "win32/DialogTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  winsim::DialogTemplateData dialog;
  // A size of 0 means "trust the data", which no bounded input can honour.
  if (size == 0 || !winsim::ParseDialogTemplate(data, size, dialog)) return 0;
  const std::vector<unsigned char> written = winsim::BuildDialogTemplate(dialog);
  winsim::DialogTemplateData again;
  if (!winsim::ParseDialogTemplate(written.data(), written.size(), again)) std::abort();
  if (winsim::BuildDialogTemplate(again) != written) std::abort();
  return 0;
}
