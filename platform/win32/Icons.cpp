/*
 * Keeps icons in a process-wide registry keyed by handle value and builds them from group-icon
 * resources. LoadIconA parses a group once per module and resource and caches the resulting shared
 * handle. LoadImageA and CopyImage make private one-image icons whose image NearestImage picks.
 * Image data points into the loaded resource rather than into a copy. DestroyIcon removes only
 * private icons, and the cursor calls keep one arrow handle and the current cursor.
 */
#include "Icons.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "Unsupported.h"
#include "WinBase.h"
#include "WinUser.h"

namespace winsim {

namespace {

struct IconRegistry {
  std::map<uintptr_t, std::unique_ptr<IconObject>> icons;
  std::map<std::pair<HMODULE, uintptr_t>, HICON> byResource;
  // Each handle is the counter after adding 4, so the first is 0x30004 and every later one is 4
  // higher.
  uintptr_t next = 0x30000;
};

IconRegistry& Icons() {
  // Allocated once and never freed, so the registry is never destroyed during static teardown.
  static IconRegistry* registry = new IconRegistry();
  return *registry;
}

#pragma pack(push, 2)
// Packed to 2 so the structures match the resource layout: the header takes 6 bytes and each entry
// 14, which natural alignment would pad to 16.
struct GroupIconHeader {
  WORD reserved;
  WORD type;
  WORD count;
};
struct GroupIconEntry {
  BYTE width;
  BYTE height;
  BYTE colorCount;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytesInRes;
  WORD id;
};
#pragma pack(pop)

std::unique_ptr<IconObject> ReadGroup(HMODULE module, const unsigned char* group, DWORD size) {
  if (size < sizeof(GroupIconHeader)) return nullptr;
  GroupIconHeader header;
  std::memcpy(&header, group, sizeof header);
  // Only type 1 is accepted, and size must cover every entry the header counts before any entry is
  // read.
  if (header.type != 1 || size < sizeof header + header.count * sizeof(GroupIconEntry)) return nullptr;
  auto icon = std::make_unique<IconObject>();
  for (WORD i = 0; i < header.count; ++i) {
    GroupIconEntry e;
    std::memcpy(&e, group + sizeof header + i * sizeof e, sizeof e);
    HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(e.id), RT_ICON);
    // Entries whose RT_ICON image is missing are skipped, and a group with no image left gives
    // null.
    if (!res) continue;
    IconImage image;
    // A width or height byte of 0 stands for 256.
    image.width = e.width ? e.width : 256;
    image.height = e.height ? e.height : 256;
    image.bitCount = e.bitCount;
    image.data = static_cast<const unsigned char*>(LockResource(LoadResource(module, res)));
    image.size = SizeofResource(module, res);
    icon->images.push_back(image);
  }
  if (icon->images.empty()) return nullptr;
  return icon;
}

HICON Add(std::unique_ptr<IconObject> icon) {
  uintptr_t key = Icons().next += 4;
  Icons().icons[key] = std::move(icon);
  return reinterpret_cast<HICON>(key);
}

// One image of the icon, the one that suits the size, for that size: a
// private icon that DestroyIcon frees.
HICON AddSized(const IconObject& from, int cx, int cy) {
  auto icon = std::make_unique<IconObject>();
  // NearestImage cannot return null here, because every icon this code registers holds at least
  // one image.
  icon->images.push_back(*NearestImage(from, cx, cy));
  icon->shared = false;
  icon->width = cx;
  icon->height = cy;
  return Add(std::move(icon));
}

}  // namespace

const IconImage* NearestImage(const IconObject& icon, int cx, int cy) {
  const IconImage* best = nullptr;
  for (const IconImage& image : icon.images) {
    // The distance is the sum of the width and height misses, and ties keep the earlier image.
    // Example: with 16x16 and 32x32, a 20x20 request misses by 8 and 24, so 16x16 wins; at 24x24
    // both miss by 16 and 16x16 stays.
    const int miss = std::abs(image.width - cx) + std::abs(image.height - cy);
    if (!best || miss < std::abs(best->width - cx) + std::abs(best->height - cy)) best = &image;
  }
  return best;
}

IconObject* FindIcon(HICON icon) {
  auto it = Icons().icons.find(reinterpret_cast<uintptr_t>(icon));
  return it == Icons().icons.end() ? nullptr : it->second.get();
}

}  // namespace winsim

using namespace winsim;

extern "C" HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
  if (!hInstance) {
    WINSIM_UNSUPPORTED("system icons");
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  HRSRC res = FindResourceA(hInstance, lpIconName, RT_GROUP_ICON);
  if (!res) return nullptr;
  // The cache key is the module plus the found resource, so repeated loads of one group return the
  // same shared handle.
  auto key = std::make_pair(static_cast<HMODULE>(hInstance), reinterpret_cast<uintptr_t>(res));
  auto found = Icons().byResource.find(key);
  if (found != Icons().byResource.end()) return found->second;
  auto icon = ReadGroup(hInstance, static_cast<const unsigned char*>(LockResource(LoadResource(hInstance, res))),
                        SizeofResource(hInstance, res));
  if (!icon) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  HICON handle = Add(std::move(icon));
  Icons().byResource[key] = handle;
  return handle;
}

extern "C" HANDLE WINAPI LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  if (type != IMAGE_ICON || (fuLoad & ~LR_DEFAULTSIZE)) {
    WINSIM_UNSUPPORTED("images other than private icons");
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A zero size with LR_DEFAULTSIZE takes the system icon metrics; without that flag it stays 0
  // and falls back to the first image below.
  if (cx == 0) cx = (fuLoad & LR_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : 0;
  if (cy == 0) cy = (fuLoad & LR_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : 0;
  HICON group = LoadIconA(hInst, name);
  IconObject* icon = FindIcon(group);
  if (!icon) return nullptr;
  // Without a size the icon keeps its first image's own.
  const IconImage& first = icon->images.front();
  return AddSized(*icon, cx ? cx : first.width, cy ? cy : first.height);
}

extern "C" HANDLE WINAPI CopyImage(HANDLE h, UINT type, int cx, int cy, UINT flags) {
  if (type != IMAGE_ICON || (flags & ~LR_COPYDELETEORG)) {
    WINSIM_UNSUPPORTED("copies of images other than icons");
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  IconObject* icon = FindIcon(static_cast<HICON>(h));
  if (!icon) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const IconImage& first = icon->images.front();
  // A zero size takes the size that AddSized recorded or, for a loaded group, the size of its
  // first image.
  if (cx == 0) cx = icon->width ? icon->width : first.width;
  if (cy == 0) cy = icon->height ? icon->height : first.height;
  HICON copy = AddSized(*icon, cx, cy);
  // The original is destroyed only after the copy is made; a shared original stays registered.
  if (flags & LR_COPYDELETEORG) DestroyIcon(static_cast<HICON>(h));
  return copy;
}

extern "C" BOOL WINAPI DestroyIcon(HICON hIcon) {
  IconObject* icon = FindIcon(hIcon);
  if (!icon) return FALSE;
  if (!icon->shared) Icons().icons.erase(reinterpret_cast<uintptr_t>(hIcon));
  return TRUE;
}

extern "C" HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
  if (hInstance || lpCursorName != IDC_ARROW) {
    WINSIM_UNSUPPORTED("cursors other than the standard arrow");
    return nullptr;
  }
  // The desktop draws no cursor; the arrow only needs to be a valid handle.
  return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x2FFF0));
}

extern "C" HCURSOR WINAPI SetCursor(HCURSOR hCursor) {
  // Holds one current cursor for the whole process; the call returns the previous one.
  static HCURSOR current = nullptr;
  HCURSOR old = current;
  current = hCursor;
  return old;
}
