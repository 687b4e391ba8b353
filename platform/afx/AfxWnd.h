// CWnd: a window as the framework sees it.
#pragma once

#include "afx/AfxCmdTarget.h"
#include "afx/AfxGdi.h"
#include "afx/AfxMenu.h"
#include "afx/AfxString.h"
#include "afx/AfxTypes.h"

// Only pointers to these two classes are stored below, so declaring them is enough here.
class COleControlSite;
class COleControlContainer;

// Window flags of the framework.
#define WF_MODALLOOP 0x0008
// Single-bit values (0x0008 and 0x0010), so both can be held in one flags word at once.
#define WF_CONTINUEMODAL 0x0010
// The MLF_ values take the distinct bits 0x1, 0x2 and 0x4, so any mix of them can be ORed into one
// flags argument.
#define MLF_NOIDLEMSG 0x0001
#define MLF_NOKICKIDLE 0x0002
#define MLF_SHOWONIDLE 0x0004

// Wraps one platform window handle for the framework: most members below pass m_hWnd straight to
// the matching platform call. Those that return windows pass the platform's handle through
// FromHandle to give back a CWnd pointer.
class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)

 public:
  // Null until a window is attached or created; every inline wrapper passes it as is, so on a CWnd
  // with no window the platform call receives a null handle.
  HWND m_hWnd = nullptr;
  COleControlSite* m_pCtrlSite = nullptr;     // set when the window hosts an OLE control
  COleControlContainer* m_pCtrlCont = nullptr;  // set when the window contains OLE controls

  CWnd() = default;
  ~CWnd() override;
  // Copying is deleted, so one CWnd, with its handle, site and container pointers, can't be
  // duplicated into a second object.
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // Lets a CWnd be passed wherever a raw HWND is expected; it yields the same value as
  // GetSafeHwnd.
  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }

  static CWnd* FromHandle(HWND hWnd);
  static CWnd* FromHandlePermanent(HWND hWnd);
  static void DeleteTempMap();
  BOOL Attach(HWND hWndNew);
  HWND Detach();
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow();

  virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                        int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
  virtual BOOL DestroyWindow();

  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual void PreSubclassWindow() {}
  virtual void PostNcDestroy() {}
  // Hands out the address of m_pfnSuper, so a caller can both read and replace the procedure that
  // default handling calls; an override may point elsewhere.
  virtual WNDPROC* GetSuperWndProcAddr() { return &m_pfnSuper; }
  virtual void DoDataExchange(class CDataExchange*) {}
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  // Passes the message being handled on to the default procedure.
  LRESULT Default();
  static const MSG* GetCurrentMessage();
  static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

  // Modal loops of the framework.
  int RunModalLoop(DWORD dwFlags = 0);
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int nResult);

  // OLE control containment and automation on a hosted control.
  void InvokeHelper(LONG dwDispID, WORD wFlags, unsigned short vtRet, void* pvRet, const BYTE* pbParamInfo, ...);

  // Thin wrappers of the platform's window calls.
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  // GA_ROOT climbs the parent chain to the top-level window, which FromHandle then wraps like the
  // other lookups.
  CWnd* GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
  void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
  void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
  void ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
  void ClientToScreen(LPRECT r) const;
  void ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
  void ScreenToClient(LPRECT r) const;
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
  }
  void MoveWindow(LPCRECT r, BOOL bRepaint = TRUE) {
    // Turns corners into a size: a rectangle with left 10, top 20, right 110 and bottom 70 becomes
    // MoveWindow(10, 20, 100, 50).
    MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint);
  }
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  // The platform's result tells whether the window was visible before the call, not whether the
  // call worked.
  BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
  BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
  // The platform's result tells whether the window was disabled before the call, not whether
  // enabling succeeded.
  BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  // Returns the window that had the focus before, wrapped by FromHandle.
  CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
  static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
  void SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
  HICON SetIcon(HICON hIcon, BOOL bBigIcon);
  HICON GetIcon(BOOL bBigIcon) const;
  // SendMessage waits for the window's procedure and returns its result, while PostMessage only
  // queues the message and reports whether queuing worked.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
  }
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
  }
  // A null rectangle marks the whole client area for repainting.
  void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK);
  CDC* GetDC();
  CDC* GetWindowDC();
  // The window menu: a copy the window may change, or the default one back
  // (NULL) with bRevert.
  CMenu* GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }
  int ReleaseDC(CDC* pDC);

 protected:
  WNDPROC m_pfnSuper = nullptr;  // the procedure that default handling calls
  int m_nFlags = 0;
  int m_nModalResult = -1;

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

  // Default handlers: each passes the message on.
  int OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
  void OnDestroy() { Default(); }
  void OnNcDestroy();
  void OnClose() { Default(); }
  void OnPaint() { Default(); }
  HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
  void OnSize(UINT, int, int) { Default(); }
  void OnMove(int, int) { Default(); }
  void OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
  BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
  void OnLButtonDown(UINT, CPoint) { Default(); }
  void OnLButtonUp(UINT, CPoint) { Default(); }
  void OnSysCommand(UINT, LPARAM) { Default(); }
  void OnHotKey(UINT, UINT, UINT) { Default(); }
  void OnShowWindow(BOOL, UINT) { Default(); }
  HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

  // A friend, so this function can reach the protected members, such as the message handlers and
  // m_pfnSuper.
  friend LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  friend class CDialog;
};

class CException;

// Has the CALLBACK signature of a platform window procedure, so it can be stored as a WNDPROC.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
LRESULT AfxProcessWndProcException(CException* e, UINT nMsg, HWND hWnd);
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// The framework's window creation: the next window created on this thread
// is attached to pWnd and subclassed before its first message.
void AfxHookWindowCreate(CWnd* pWnd);
BOOL AfxUnhookWindowCreate();
BOOL AfxPumpMessage();
BOOL AfxPreTranslateMessage(MSG* pMsg);
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
