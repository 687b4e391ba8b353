/*
 * Ties window handles to CWnd objects and runs their messages. A per-thread permanent map holds
 * objects attached with Attach, and FromHandle makes temporary wrappers for other handles, which
 * AfxPumpMessage frees once no dispatch is running. Creation goes through a per-thread CBT hook
 * that attaches the pending object and installs AfxWndProc before the window's first message.
 * AfxWndProc sends each message through AfxCallWndProc, which records it in thread state, catches
 * framework exceptions and runs OnNcDestroy on WM_NCDESTROY.
 */
#include "AfxWnd.h"

#include <cstdio>
#include <map>
#include <memory>

#include "afx/AfxException.h"
#include "afx/AfxOleSite.h"
#include "afx/AfxState.h"
#include "afx/AfxWinApp.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

struct HandleMaps {
  std::map<HWND, CWnd*> permanent;
  std::map<HWND, std::unique_ptr<CWnd>> temporary;
};

HandleMaps& Maps() {
  static thread_local HandleMaps maps;
  return maps;
}

LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
  AFX_THREAD_STATE* state = AfxGetThreadState();
  // Only the first window created after AfxHookWindowCreate is taken, because m_pWndInit is
  // cleared at once.
  if (code == HCBT_CREATEWND && state->m_pWndInit) {
    CWnd* pWnd = state->m_pWndInit;
    state->m_pWndInit = nullptr;
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    pWnd->Attach(hWnd);
    pWnd->PreSubclassWindow();
    WNDPROC old = reinterpret_cast<WNDPROC>(::SetWindowLongA(hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A window already running AfxWndProc keeps its stored procedure, so DefWindowProc never calls
    // back into AfxWndProc.
    if (old != &AfxWndProc) *pWnd->GetSuperWndProcAddr() = old;
  }
  return CallNextHookEx(state->m_hHookOldCbtFilter, code, wParam, lParam);
}

// A style change, with SetWindowPos's flags applied when some are given.
BOOL ModifyWindowLong(HWND hWnd, int index, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD style = static_cast<DWORD>(::GetWindowLongA(hWnd, index));
  DWORD updated = (style & ~dwRemove) | dwAdd;
  if (style == updated) return FALSE;
  ::SetWindowLongA(hWnd, index, static_cast<LONG_PTR>(updated));
  // Flags such as SWP_FRAMECHANGED make a frame style change take effect; with none, nothing is
  // repositioned.
  if (nFlags) {
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  }
  return TRUE;
}

}  // namespace

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  typedef CWnd ThisClass;
  static_assert(sizeof(ThisClass) > 0);
  // Holds only the terminating entry, so lookups go on to CCmdTarget's map.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

CWnd::~CWnd() {
  // Only the object the permanent map names as owner acts; temporary wrappers and detached objects
  // leave the window alone.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    // A window object going away takes its window with it.
    if (::IsWindow(m_hWnd)) {
      ::DestroyWindow(m_hWnd);
    } else {
      Detach();
    }
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  auto it = Maps().permanent.find(hWnd);
  return it == Maps().permanent.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return nullptr;
  if (CWnd* p = FromHandlePermanent(hWnd)) return p;
  // A temporary wrapper lasts only until the next DeleteTempMap, so it must not be kept past the
  // handler that got it.
  auto& slot = Maps().temporary[hWnd];
  if (!slot) {
    slot = std::make_unique<CWnd>();
    slot->m_hWnd = hWnd;
  }
  return slot.get();
}

void CWnd::DeleteTempMap() {
  // Clearing m_hWnd first keeps the wrappers' destructors from destroying the windows.
  for (auto& [h, p] : Maps().temporary) p->m_hWnd = nullptr;
  Maps().temporary.clear();
}

BOOL CWnd::Attach(HWND hWndNew) {
  if (!hWndNew) return FALSE;
  m_hWnd = hWndNew;
  // A handle already mapped to another object is taken over by this one.
  Maps().permanent[hWndNew] = this;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) Maps().permanent.erase(h);
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  // The object is mapped before the procedure swap, so the first message through AfxWndProc finds
  // it.
  if (!Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  WNDPROC old = reinterpret_cast<WNDPROC>(::SetWindowLongA(hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  if (old != &AfxWndProc) *GetSuperWndProcAddr() = old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  // pParent must not be null; a missing control gives FALSE without attaching anything.
  HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
  return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  ::SetWindowLongA(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(*GetSuperWndProcAddr()));
  *GetSuperWndProcAddr() = nullptr;
  // The original procedure is back in place before the handle is released and returned.
  return Detach();
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  // The hook must be set before CreateWindowExA, because the window's first messages, such as
  // WM_NCCREATE, are sent during that call.
  AfxHookWindowCreate(this);
  HWND hWnd = ::CreateWindowExA(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight, hWndParent,
                                nIDorHMenu, AfxGetInstanceHandle(), lpParam);
  // This also clears m_pWndInit if creation failed before the hook fired.
  AfxUnhookWindowCreate();
  return hWnd != nullptr;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void*) {
  // The rect {10,20,110,70} becomes x 10, y 20, width 100, height 50, and nID travels in the menu
  // argument as the child's identifier.
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // A message that no handler claims goes to DefWindowProc.
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND) {
    // Commands take the command routing instead of the message map; a handled one yields 1.
    if (!OnCommand(wParam, lParam)) return FALSE;
    *pResult = 1;
    return TRUE;
  }
  UINT key = message;
  // Every colour message from WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC shares one map key, so one
  // handler serves them all.
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) key = WM_CTLCOLOR;
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(key, 0, 0);
  if (!e) return FALSE;
  LRESULT result = 0;
  // A handler returning FALSE counts as unhandled.
  if (!e->pfn(this, message, wParam, lParam, &result)) return FALSE;
  *pResult = result;
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // m_pfnSuper holds the procedure that subclassing replaced, so that procedure keeps its
  // behaviour.
  if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
  UINT nID = LOWORD(wParam);
  int nCode = HIWORD(wParam);
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }


LRESULT CWnd::Default() {
  // Re-sends the message AfxCallWndProc recorded for the current dispatch, so it has meaning only
  // inside a handler.
  const MSG& m = AfxGetThreadState()->m_lastSentMsg;
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

const MSG* CWnd::GetCurrentMessage() { return &AfxGetThreadState()->m_lastSentMsg; }

void CWnd::OnNcDestroy() {
  // The controls' windows are gone by now; their sites go with the container.
  delete m_pCtrlCont;
  m_pCtrlCont = nullptr;
  m_pCtrlSite = nullptr;
  CWinApp* app = AfxGetApp();
  // The application stops naming this window as its main window once the window is gone.
  if (app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
  HWND hWnd = m_hWnd;
  // The original procedure is restored only while AfxWndProc is still installed, so a later
  // subclass is not undone.
  if (hWnd && reinterpret_cast<WNDPROC>(::GetWindowLongA(hWnd, GWL_WNDPROC)) == &AfxWndProc && m_pfnSuper) {
    ::SetWindowLongA(hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  }
  Detach();
  // Runs last, when the object no longer holds a handle.
  PostNcDestroy();
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  // Each attached object from the target window up through its parents may filter the message; a
  // null stop walks to the top.
  for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd && pWnd->PreTranslateMessage(pMsg)) return TRUE;
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

int CWnd::RunModalLoop(DWORD dwFlags) {
  m_nFlags |= WF_MODALLOOP;
  // A hidden window is shown once, the first time the queue is found empty.
  bool showOnIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
  HWND hWnd = m_hWnd;
  // The caller must set WF_CONTINUEMODAL beforehand; this loop only clears it.
  while (ContinueModal()) {
    MSG peek;
    if (showOnIdle && !::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
      ShowWindow(SW_SHOWNORMAL);
      UpdateWindow();
      showOnIdle = false;
      continue;
    }
    // FALSE means WM_QUIT was taken; posting it again lets the outer loop end too, and the modal
    // loop returns -1.
    if (!AfxPumpMessage()) {
      PostQuitMessage(0);
      return -1;
    }
    // A window destroyed during the dispatch ends the loop with the last result set.
    if (!::IsWindow(hWnd)) break;
  }
  m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  return m_nModalResult;
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

void CWnd::EndModalLoop(int nResult) {
  m_nModalResult = nResult;
  if (m_nFlags & WF_CONTINUEMODAL) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    // WM_NULL wakes a GetMessageA blocked in AfxPumpMessage, so ContinueModal is checked again.
    PostMessage(WM_NULL);
  }
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyWindowLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyWindowLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// A RECT's left/top and right/bottom pairs are laid out as two POINTs, so each corner converts on
// its own.
void CWnd::ClientToScreen(LPRECT r) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&r->left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&r->right));
}

void CWnd::ScreenToClient(LPRECT r) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&r->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&r->right));
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

void CWnd::GetWindowText(CString& rString) const {
  int n = GetWindowTextLength();
  // The extra character holds the terminator, and ReleaseBuffer then sets the length to the text
  // actually copied.
  char* buffer = rString.GetBufferSetLength(n + 1);
  ::GetWindowTextA(m_hWnd, buffer, n + 1);
  rString.ReleaseBuffer();
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const {
  return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
  return ::MessageBoxA(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

// The wrapper is temporary, and the DC must go back through ReleaseDC.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }

CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* pDC) { return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc()); }

// What the framework does with an exception that a handler let escape: a
// window being created fails, a paint is taken as done, and anything else is
// reported to the user.
LRESULT AfxProcessWndProcException(CException* e, UINT nMsg, HWND hWnd) {
  // Returning -1 from WM_CREATE makes the window's creation fail.
  if (nMsg == WM_CREATE) return -1;
  // Validating the window keeps a failed paint from being asked for again at once.
  if (nMsg == WM_PAINT) {
    ::ValidateRect(hWnd, nullptr);
    return 0;
  }
  e->ReportError(MB_ICONEXCLAMATION);
  return 0;
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  AFX_THREAD_STATE* state = AfxGetThreadState();
  // Saving and restoring keeps a message sent from inside another's handler from changing what
  // Default and GetCurrentMessage see for the outer one.
  MSG saved = state->m_lastSentMsg;
  state->m_lastSentMsg.hwnd = hWnd;
  state->m_lastSentMsg.message = nMsg;
  state->m_lastSentMsg.wParam = wParam;
  state->m_lastSentMsg.lParam = lParam;
  // The depth keeps AfxPumpMessage from freeing temporary wrappers while any handler runs, nested
  // modal loops included.
  ++state->m_nDispatchDepth;
  LRESULT result = 0;
  try {
    result = pWnd->WindowProc(nMsg, wParam, lParam);
  } catch (CException* e) {
    result = AfxProcessWndProcException(e, nMsg, hWnd);
    e->Delete();
  }
  // OnNcDestroy runs after the handlers, only for the object still mapped to the handle.
  if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) pWnd->OnNcDestroy();
  --state->m_nDispatchDepth;
  state->m_lastSentMsg = saved;
  return result;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (!pWnd) return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
  return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd) {
  AFX_THREAD_STATE* state = AfxGetThreadState();
  // One hook per thread, installed on first use for the calling thread only.
  if (!state->m_hHookOldCbtFilter) {
    state->m_hHookOldCbtFilter = ::SetWindowsHookExA(WH_CBT, CbtFilterHook, nullptr, ::GetCurrentThreadId());
  }
  state->m_pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate() {
  AFX_THREAD_STATE* state = AfxGetThreadState();
  if (state->m_hHookOldCbtFilter) {
    ::UnhookWindowsHookEx(state->m_hHookOldCbtFilter);
    state->m_hHookOldCbtFilter = nullptr;
  }
  // A still-pending object means the hook never saw the window created, which is reported as
  // FALSE.
  if (state->m_pWndInit) {
    state->m_pWndInit = nullptr;
    return FALSE;
  }
  return TRUE;
}

BOOL AfxPreTranslateMessage(MSG* pMsg) {
  CWnd* pMainWnd = AfxGetMainWnd();
  if (CWnd::WalkPreTranslateTree(pMainWnd ? pMainWnd->m_hWnd : nullptr, pMsg)) return TRUE;
  // Messages of other top-level windows still pass the main window's filter.
  if (pMainWnd && pMsg->hwnd) {
    // GetParent is followed from the message's root window, and only if this never reaches the
    // main window is its filter asked.
    HWND top = ::GetAncestor(pMsg->hwnd, GA_ROOT);
    HWND walked = top;
    while (walked && walked != pMainWnd->m_hWnd) walked = ::GetParent(walked);
    if (!walked) return pMainWnd->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

BOOL AfxPumpMessage() {
  AFX_THREAD_STATE* state = AfxGetThreadState();
  MSG& msg = state->m_msgCur;
  if (!::GetMessageA(&msg, nullptr, 0, 0)) return FALSE;
  // A TRUE filter result consumes the message, so it is neither translated nor dispatched.
  if (!AfxPreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  // Temporary wrappers of all three maps are freed only at depth zero, so pointers a handler got
  // stay valid until it returns.
  if (state->m_nDispatchDepth == 0) {
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CMenu::DeleteTempMap();
  }
  return TRUE;
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
  CWnd* pMainWnd = AfxGetMainWnd();
  // The box is owned by the main window when there is one.
  return ::MessageBoxA(pMainWnd ? pMainWnd->m_hWnd : nullptr, lpszText, AfxGetAppName(), nType);
}
