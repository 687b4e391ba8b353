/*
 * Builds the leave-game dialog from its template, adding no message handlers of its own.
 */
#include "launcher/CloseBtnDlg.h"

#include "launcher/Resource.h"

BEGIN_MESSAGE_MAP(CCloseBtnDlg, CDialogEx)
END_MESSAGE_MAP()

CCloseBtnDlg::CCloseBtnDlg(CWnd* pParent) : CDialogEx(IDD_CLOSE_DIALOG, pParent) {}
