// CSubclassWndMap: the hooked windows of the process, each with the head of
// its chain of hooks.
#pragma once

#include "framework.h"

class CSubclassWnd;

class CSubclassWndMap : public CMapPtrToPtr {
 public:
  CSubclassWndMap() : CMapPtrToPtr(10) {}

  // The one map, made at its first use.
  static CSubclassWndMap* GetSubclassWndMap();

  CSubclassWnd* FindHook(HWND hWnd) const;
  // Puts the hook at the head of the window's chain; the first hook of a
  // window installs the shared procedure.
  void AddHook(HWND hWnd, CSubclassWnd* pHook);
  // Takes the hook out of its window's chain; the last one leaving gives the
  // window its previous procedure back.
  void RemoveHook(CSubclassWnd* pHook);
  void RemoveAllHooks(HWND hWnd);
};
