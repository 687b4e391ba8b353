#include "skin/SubclassWnd.h"

#include "skin/SubclassWndMap.h"

IMPLEMENT_DYNAMIC(CSubclassWnd, CObject)

CSubclassWnd::~CSubclassWnd() {
  if (m_hWndHooked) CSubclassWnd::AttachHwnd(nullptr);
}

BOOL CSubclassWnd::AttachWnd(CWnd* pWnd) { return AttachHwnd(pWnd ? pWnd->GetSafeHwnd() : nullptr); }

BOOL CSubclassWnd::AttachHwnd(HWND hWnd) {
  CSubclassWndMap* map = CSubclassWndMap::GetSubclassWndMap();
  // A hook sits in one chain at a time: attached again, it leaves the old
  // place first, or its chain would lead back to itself.
  if (m_hWndHooked) {
    map->RemoveHook(this);
    m_pfnPrevProc = nullptr;
  }
  if (hWnd) map->AddHook(hWnd, this);
  m_hWndHooked = hWnd;
  return TRUE;
}

BOOL CSubclassWnd::IsAttached() const { return m_hWndHooked != nullptr; }

LRESULT CSubclassWnd::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (m_pNextHook) return m_pNextHook->OnMessage(msg, wParam, lParam);
  return ::CallWindowProcA(m_pfnPrevProc, m_hWndHooked, msg, wParam, lParam);
}

LRESULT CSubclassWnd::PassOn() {
  const MSG& current = AfxGetThreadState()->m_lastSentMsg;
  return CSubclassWnd::OnMessage(current.message, current.wParam, current.lParam);
}

LRESULT CALLBACK SubclassWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MSG& current = AfxGetThreadState()->m_lastSentMsg;
  const MSG saved = current;
  current.hwnd = hWnd;
  current.message = msg;
  current.wParam = wParam;
  current.lParam = lParam;
  CSubclassWndMap* map = CSubclassWndMap::GetSubclassWndMap();
  CSubclassWnd* head = map->FindHook(hWnd);
  LRESULT result;
  if (!head) {
    // Reached through a procedure saved while the window was hooked, after
    // its last hook left: no hook is there to answer.
    result = ::DefWindowProcA(hWnd, msg, wParam, lParam);
  } else if (msg == WM_NCDESTROY) {
    WNDPROC prev = head->m_pfnPrevProc;
    map->RemoveAllHooks(hWnd);
    result = ::CallWindowProcA(prev, hWnd, msg, wParam, lParam);
  } else {
    result = head->OnMessage(msg, wParam, lParam);
  }
  current = saved;
  return result;
}
