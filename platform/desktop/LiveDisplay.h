// The live window front end as the rest of the stand-in sees it. A person
// asks for it with WINSIM_DISPLAY=window; without it nothing here runs and
// the desktop stays headless.
#pragma once

#include "win32/WinDef.h"

namespace winsim {

// WINSIM_DISPLAY=window was given.
bool LiveDisplayRequested();
// The live window is open.
bool LiveDisplayRunning();
// Called by the input player when the script is out and a loop waits for
// input: the window is opened the first time, then shows what changed, and
// the person's input is awaited a little while. Always true: look for input
// again. Closing the window logs off, which ends the process.
bool AwaitLiveInput();
// The program placed the pointer (SetCursorPos): the real one follows.
void LiveDisplayPointerPlaced(POINT screen);

}  // namespace winsim
