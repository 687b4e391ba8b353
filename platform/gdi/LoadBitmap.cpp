// Bitmap resources turned into bitmaps in the screen's format.
#include "gdi/GdiObjects.h"
#include "ole/BitmapFile.h"
#include "win32/Unsupported.h"
#include "win32/WinBase.h"

namespace {

// The ids of the system's predefined bitmaps (OBM_LFARROWI to OBM_OLD_CLOSE).
constexpr uintptr_t kFirstSystemBitmap = 32734;
constexpr uintptr_t kLastSystemBitmap = 32767;

// A null instance names the system's predefined bitmaps, which the stand-in
// does not have; whatever else it names is not there.
HBITMAP SystemBitmap(LPCSTR lpBitmapName) {
  const auto id = reinterpret_cast<uintptr_t>(lpBitmapName);
  if (id >= kFirstSystemBitmap && id <= kLastSystemBitmap) WINSIM_UNSUPPORTED("the system's predefined bitmaps");
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

}  // namespace

extern "C" HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName) {
  if (!hInstance) return SystemBitmap(lpBitmapName);
  HRSRC found = FindResourceA(hInstance, lpBitmapName, RT_BITMAP);
  HGLOBAL loaded = found ? LoadResource(hInstance, found) : nullptr;
  const auto* bytes = static_cast<const uint8_t*>(loaded ? LockResource(loaded) : nullptr);
  auto pixels = bytes ? winsim::DecodePackedDib(bytes, SizeofResource(hInstance, found)) : nullptr;
  if (!pixels) {
    SetLastError(found ? ERROR_BAD_FORMAT : ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return winsim::gdi::NewBitmap(winsim::Surface::ScreenCopy(*pixels), false);
}
