// CCloseBtnDlg: asks the player whether to leave the game, before the game
// window is closed from its caption. It only answers which button was
// pressed: IDOK to leave, IDCANCEL to stay.
#pragma once

#include "framework.h"

class CCloseBtnDlg : public CDialogEx {
 public:
  // Without a parent the application's main window, the game, owns it.
  explicit CCloseBtnDlg(CWnd* pParent = nullptr);

 protected:
  DECLARE_MESSAGE_MAP()
};
