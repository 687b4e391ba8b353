// What changed on the screen since a live front end last looked: areas that
// were painted or given new layered content, and the old and new places of
// every window that moved, was resized, shown, hidden, restacked or
// restyled. Only kept while tracking is on; headless runs keep nothing.
#pragma once

#include <vector>

#include "win32/WinDef.h"

namespace winsim {

// Starts or stops the tracking. Starting damages the whole screen.
void TrackScreenDamage(bool on);
// Notes that an area of the screen (screen coordinates) shows something new.
void DamageScreen(const RECT& area);
// The areas to compose anew since the last call: disjoint, on the screen.
std::vector<RECT> TakeScreenDamage();
// Adds an area to a list of disjoint areas, merging it with those it overlaps.
void AddDamage(std::vector<RECT>& areas, RECT area);

}  // namespace winsim
