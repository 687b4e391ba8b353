// CSubclassWnd: a hook on a window's messages by an object that is not
// itself the window. Hooks of one window form a chain, newest first; each
// answers a message itself or passes it on, and the last passes it to the
// procedure the window had before it was hooked.
#pragma once

#include "framework.h"

class CSubclassWnd : public CObject {
  DECLARE_DYNAMIC(CSubclassWnd)

 public:
  CSubclassWnd() = default;
  ~CSubclassWnd() override;
  CSubclassWnd(const CSubclassWnd&) = delete;
  CSubclassWnd& operator=(const CSubclassWnd&) = delete;

  // Attaches at the head of the window's chain; NULL detaches.
  virtual BOOL AttachWnd(CWnd* pWnd);
  virtual BOOL AttachHwnd(HWND hWnd);
  virtual BOOL IsAttached() const;
  // Forwards to the next hook, or to the window's previous procedure.
  virtual LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // Forwards the message being dispatched, unchanged.
  virtual LRESULT PassOn();

 protected:
  HWND m_hWndHooked = nullptr;
  WNDPROC m_pfnPrevProc = nullptr;
  CSubclassWnd* m_pNextHook = nullptr;

  friend class CSubclassWndMap;
  friend LRESULT CALLBACK SubclassWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

// The procedure of every hooked window: hands each message to the head of
// the window's chain.
LRESULT CALLBACK SubclassWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
