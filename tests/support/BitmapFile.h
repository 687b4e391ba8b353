// The program's bitmap resources read straight from their files, so tests
// can compare the screen with the art the program ships.
#pragma once

#include <filesystem>

#include "PngImage.h"

namespace testing_support {

// Reads an uncompressed 24-bit .bmp file (bottom-up or top-down); any other
// file gives an empty image.
PngImage ReadBitmapFile(const std::filesystem::path& file);

}  // namespace testing_support
