/*
 * Wraps GDI handles in objects that delete what they hold when destroyed, and hands out temporary
 * device-context wrappers by handle. The temporary DC wrappers live in a per-thread map until
 * DeleteTempMap, which detaches each one so that its handle survives. The window DC classes pair
 * each acquire with its release in their constructor and destructor.
 */
#include "AfxGdi.h"

#include <cstring>
#include <memory>
#include <unordered_map>

#include "afx/AfxState.h"
#include "afx/AfxWnd.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace {

std::map<HDC, std::unique_ptr<CDC>>& TempDCs() {
  // One wrapper per handle and thread: repeated FromHandle calls for the same DC return the same
  // object.
  static thread_local std::map<HDC, std::unique_ptr<CDC>> map;
  return map;
}

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject*& CGdiObject::TempSlot(HGDIOBJ h) {
  // Kept for the life of the process and never destroyed, so that no
  // wrapper deletes a handle someone else owns.
  static auto* temps = new std::unordered_map<HGDIOBJ, CGdiObject*>();
  return (*temps)[h];
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
  return Attach(::LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource)));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC) {
  HDC screen = pDC ? nullptr : ::GetDC(nullptr);
  LOGFONT lf{};
  // The size is in tenths of a point: 120 at 96 pixels per inch gives 120*96/720 = 16, stored as
  // -16 to ask for that character height.
  lf.lfHeight = -MulDiv(nPointSize, ::GetDeviceCaps(pDC ? pDC->m_hAttribDC : screen, LOGPIXELSY), 720);
  lf.lfCharSet = DEFAULT_CHARSET;
  // At most LF_FACESIZE-1 characters are copied, and the zeroed structure keeps the name
  // terminated.
  if (lpszFaceName) std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
  if (screen) ::ReleaseDC(nullptr, screen);
  return CreateFontIndirect(&lf);
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
  return CGdiObject::FromHandleAs<CPalette>(
      ::SelectPalette(m_hDC, pPalette ? static_cast<HPALETTE>(pPalette->GetSafeHandle()) : nullptr, bForceBackground));
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (!hObject) return FALSE;
  m_hObject = hObject;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detach empties the object first, so a second call returns FALSE and the destructor never
  // deletes twice.
  return ::DeleteObject(Detach());
}

CDC::~CDC() {
  if (m_hDC) DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC) {
  if (!hDC) return nullptr;
  auto& slot = TempDCs()[hDC];
  if (!slot) {
    slot = std::make_unique<CDC>();
    slot->m_hDC = hDC;
    slot->m_hAttribDC = hDC;
  }
  return slot.get();
}

void CDC::DeleteTempMap() {
  // The detached wrappers delete nothing when the map is cleared, so each DC stays with whoever
  // obtained it.
  for (auto& [h, dc] : TempDCs()) dc->Detach();
  TempDCs().clear();
}

BOOL CDC::Attach(HDC hDC) {
  if (!hDC) return FALSE;
  m_hDC = m_hAttribDC = hDC;
  return TRUE;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  return ::DeleteDC(Detach());
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  m_hDC = m_hAttribDC = nullptr;
  return h;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  // EndPaint has already given the DC back, so it is detached rather than deleted by the base
  // destructor.
  Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

// The DC came from GetDC, so it goes back through ReleaseDC, and Detach leaves nothing for the
// base destructor.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
