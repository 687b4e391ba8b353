/*
 * Wraps menu handles. An owned CMenu destroys its menu when destroyed, while FromHandle returns a
 * temporary wrapper kept in a process-wide map until DeleteTempMap empties it.
 */
#include "afx/AfxMenu.h"

#include <map>
#include <memory>

#include "afx/AfxWnd.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

std::map<HMENU, std::unique_ptr<CMenu>>& TemporaryMenus() {
  static auto* menus = new std::map<HMENU, std::unique_ptr<CMenu>>();
  return *menus;
}

}  // namespace

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU hMenu) {
  if (!hMenu) return nullptr;
  auto& slot = TemporaryMenus()[hMenu];
  if (!slot) {
    slot = std::make_unique<CMenu>();
    slot->m_hMenu = hMenu;
  }
  return slot.get();
}

void CMenu::DeleteTempMap() {
  // Clearing each handle first makes the wrappers' destructors skip DestroyMenu, so the menus
  // survive the clear.
  for (auto& [h, p] : TemporaryMenus()) p->m_hMenu = nullptr;
  TemporaryMenus().clear();
}

BOOL CMenu::Attach(HMENU hMenu) {
  if (!hMenu) return FALSE;
  m_hMenu = hMenu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  m_hMenu = nullptr;
  return h;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  return ::DestroyMenu(Detach());
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  // Zero goes to the platform call's reserved parameter.
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}
