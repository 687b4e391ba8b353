// The pixels of an icon, for those who show it outside GDI (the live
// window's icon).
#pragma once

#include <cstdint>
#include <vector>

#include "win32/WinDef.h"

namespace winsim::gdi {

// The icon's image nearest to `size` square, decoded: straight-alpha BGRA,
// top row first. False for an unknown icon or an image that cannot be read.
bool IconPixels(HICON icon, int size, int& width, int& height, std::vector<uint32_t>& argb);

}  // namespace winsim::gdi
