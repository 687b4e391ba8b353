// CSkinWin: the skinned frame of the game window. Hooked into the window,
// it draws the non-client area itself (a bitmap caption with the icon, the
// title and nine three-frame buttons, bitmap borders), answers hit tests
// and the non-client size, and keeps its own normal, zoomed (over the work
// area) and minimised states, its caption commands and the window menu.
#pragma once

#include <vector>

#include "framework.h"
#include "skin/SkinButton.h"
#include "skin/SubclassWnd.h"

// Hit codes of the caption's own command buttons.
enum CaptionCommand {
  CapCmdSettings = 100,
  CapCmdHide = 101,
  CapCmdForum = 102,
  CapCmdPay = 103,
  CapCmdHome = 104,
};

class CSkinWin : public CSubclassWnd {
 public:
  enum WinState { WinStateNormal = 0, WinStateZoomed = 1, WinStateMinimised = 2 };

  CSkinWin() = default;
  ~CSkinWin() override;

  // Loads the frame's bitmaps and lays out the buttons.
  BOOL SetUpSkin();
  // Hooks the frame into the window; FALSE without a window or before SetUpSkin.
  BOOL AttachToWindow(CWnd* pWnd);
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

  void PaintNonClient();
  int HitTest(int x, int y);

  // Window commands.
  BOOL Zoom();
  BOOL Unzoom();
  BOOL Minimise();
  BOOL TrackSystemMenu(int x, int y);
  BOOL RunCaptionCommand(int nHit);
  BOOL OnSystemMenuCommand(WPARAM wParam, LPARAM lParam);

  // Drawing steps, into any DC, in its coordinates.
  void DrawCaptionStrip(CDC* pDC, int x, int y, int width);
  void DrawLeftBorder(CDC* pDC, int x, int y, int height);
  void DrawRightBorder(CDC* pDC, int x, int y, int height);
  void DrawBottomBorder(CDC* pDC, int x, int y, int width);
  void DrawBorders(CDC* pDC, int x, int y, int width, int height);

  std::vector<CSkinButton*> m_buttons;
  CString m_title;
  CMyBitmap m_bmpCaption;
  CMyBitmap m_bmpLeft;
  CMyBitmap m_bmpRight;
  CMyBitmap m_bmpBottom;
  int m_lastMoveHit = -1;
  int m_hoverHit = 0;
  int m_pressedHit = 0;
  int m_captionTileEnd = 0;
  POINT m_leftTile{};   // first row, end row (exclusive)
  POINT m_rightTile{};  // first row, end row (exclusive)
  CSkinButton m_btnMinimise;
  CSkinButton m_btnRestore;
  CSkinButton m_btnClose;
  CSkinButton m_btnMaximise;
  CSkinButton m_btnSettings;
  CSkinButton m_btnHide;
  CSkinButton m_btnPay;
  CSkinButton m_btnHome;
  CSkinButton m_btnForum;
  RECT m_rcRestore{};
  int m_winState = WinStateNormal;
  int m_paintedState = WinStateNormal;
  BOOL m_bSizable = FALSE;
  int m_captionHeight = 0;
  int m_leftWidth = 0;
  int m_rightWidth = 0;
  int m_bottomHeight = 0;
  POINT m_ptTitle{};
  COLORREF m_clrTitleActive = 0;
  COLORREF m_clrTitleInactive = 0;
  BOOL m_bLoaded = FALSE;
  BOOL m_bActive = FALSE;
  CDC* m_pMemDC = nullptr;
  CMyBitmap m_bmpStrip;
  int m_cachedWidth = 0;

 private:
  void LayOutButtons();
  void ReleaseImages();
  void RenderCaption(const RECT& rcWindow);
  void DrawTitle(int width);
  void DrawSideBorder(CMyBitmap& bmp, POINT tile, CDC* pDC, int x, int y, int height);
  void CreateStrip(CDC* pWindowDC, int width);
  bool IsZoomed() const { return m_winState == WinStateZoomed; }
  static bool IsSizingHit(int nHit) { return nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT; }
  void ResetTracking();

  LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
  void OnGetMinMaxInfo(MINMAXINFO* pInfo);
  void OnNcMouseMove(int nHit, POINT pt);
  void OnNcLButtonDown(int nHit, POINT pt);
  void OnNcLButtonDblClk(int nHit);
  void OnNcRButtonDown(int nHit, POINT pt);
  void OnSysCommand(WPARAM wParam);
  void RestoreFromMinimised();
  void OpenPage(LPCSTR url);
};
