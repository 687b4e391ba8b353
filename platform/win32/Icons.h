// Icons loaded from a module's RT_GROUP_ICON / RT_ICON resources.
#pragma once

#include <vector>

#include "WinDef.h"

namespace winsim {

struct IconImage {
  int width = 0;
  int height = 0;
  int bitCount = 0;
  const unsigned char* data = nullptr;  // the RT_ICON bytes: a DIB (header, colours, mask) or a PNG
  size_t size = 0;
};

struct IconObject {
  std::vector<IconImage> images;
  bool shared = true;  // loaded through LoadIcon: DestroyIcon leaves it alone
  // The size it was loaded or copied at, which a draw of size 0 takes; 0
  // for an icon of every size (LoadIcon).
  int width = 0;
  int height = 0;
};

// The image of an icon that suits a size best.
const IconImage* NearestImage(const IconObject& icon, int cx, int cy);

IconObject* FindIcon(HICON icon);

}  // namespace winsim
