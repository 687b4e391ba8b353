/*
 * Keeps one process-wide map from each hooked window to the head of its hook chain. The first hook
 * of a window installs SubclassWndProc and saves the old procedure. Each later hook copies that
 * saved procedure from the hook it sits in front of, so all hooks in a chain hold the same one.
 */
#include "skin/SubclassWndMap.h"

#include "skin/SubclassWnd.h"

CSubclassWndMap* CSubclassWndMap::GetSubclassWndMap() {
  static CSubclassWndMap theMap;
  return &theMap;
}

CSubclassWnd* CSubclassWndMap::FindHook(HWND hWnd) const {
  void* head = nullptr;
  Lookup(hWnd, head);
  return static_cast<CSubclassWnd*>(head);
}

void CSubclassWndMap::AddHook(HWND hWnd, CSubclassWnd* pHook) {
  pHook->m_pNextHook = FindHook(hWnd);
  SetAt(hWnd, pHook);
  if (pHook->m_pNextHook) {
    pHook->m_pfnPrevProc = pHook->m_pNextHook->m_pfnPrevProc;
  } else {
    pHook->m_pfnPrevProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongA(hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassWndProc)));
  }
}

void CSubclassWndMap::RemoveHook(CSubclassWnd* pHook) {
  HWND hWnd = pHook->m_hWndHooked;
  CSubclassWnd* head = FindHook(hWnd);
  if (!head) return;
  // When the head leaves, the window passes to the next hook; with no next hook, the saved
  // procedure goes back to the window.
  if (head == pHook) {
    if (pHook->m_pNextHook) {
      SetAt(hWnd, pHook->m_pNextHook);
    } else {
      RemoveKey(hWnd);
      ::SetWindowLongA(hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(head->m_pfnPrevProc));
    }
    return;
  }
  // A hook that is not in the chain leaves it as it is.
  for (CSubclassWnd* p = head; p->m_pNextHook; p = p->m_pNextHook) {
    if (p->m_pNextHook == pHook) {
      p->m_pNextHook = pHook->m_pNextHook;
      return;
    }
  }
}

void CSubclassWndMap::RemoveAllHooks(HWND hWnd) {
  while (CSubclassWnd* pHook = FindHook(hWnd)) pHook->AttachHwnd(nullptr);
}
