// Dialog creation from templates, DefDlgProc, the dialog keyboard interface
// and modal runs.
#include "Dialog.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "CodePage.h"
#include "DialogTemplate.h"
#include "Messages.h"
#include "ResourceTable.h"
#include "WinBase.h"
#include "desktop/Desktop.h"
#include "gdi/WinGdi.h"

namespace winsim {

namespace {

// Compares case-insensitively, so "BUTTON" matches too.
bool IsButtonClass(const Window* w) { return w && strcasecmp(w->className.c_str(), "Button") == 0; }

// A control takes tab focus only when visible, enabled and marked WS_TABSTOP.
bool Focusable(const Window* w) {
  return w && w->visible() && !(w->style & WS_DISABLED) && (w->style & WS_TABSTOP);
}

// Returns the first focusable child in the order of d->children, or null.
HWND FirstTabStop(HWND hDlg) {
  Window* d = FindWindowObject(hDlg);
  if (!d) return nullptr;
  for (HWND child : d->children) {
    if (Focusable(FindWindowObject(child))) return child;
  }
  return nullptr;
}

// Returns the id of the first BS_DEFPUSHBUTTON item, or 0; the class name comparison here is
// case-sensitive.
int TemplateDefaultButton(const DialogTemplateData& t) {
  for (const DialogItemTemplate& item : t.items) {
    if (item.className == "Button" && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) return static_cast<int>(item.id);
  }
  return 0;
}

// One x unit is a quarter of baseX and one y unit an eighth of baseY; with baseX 8 and baseY 16, x
// 10 gives 20 pixels and y 10 gives 20 pixels.
RECT ToPixels(const DialogState& st, short x, short y, short cx, short cy) {
  int left = MulDiv(x, st.baseX, 4);
  int top = MulDiv(y, st.baseY, 8);
  return {left, top, left + MulDiv(cx, st.baseX, 4), top + MulDiv(cy, st.baseY, 8)};
}

// Dialog positions are template-relative, so keep the dialog on screen.
POINT KeepOnWorkArea(POINT p, int w, int h) {
  // The right and bottom limits apply first and the left and top last, so a window larger than the
  // work area keeps its top-left corner inside it.
  const RECT& work = Desktop().workArea;
  p.x = std::max<int>(work.left, std::min<int>(p.x, work.right - w));
  p.y = std::max<int>(work.top, std::min<int>(p.y, work.bottom - h));
  return p;
}

// DS_CENTER centres on the owner or on the work area; otherwise the template position is relative
// to the owner's client area, unless DS_ABSALIGN makes it a screen position.
POINT DialogOrigin(const DialogTemplateData& t, HWND owner, const RECT& outer, const RECT& placed) {
  if (t.style & DS_CENTER) return CentredPosition(owner, {outer.right - outer.left, outer.bottom - outer.top});
  POINT origin{placed.left, placed.top};
  if (!(t.style & DS_ABSALIGN) && owner) ClientToScreen(owner, &origin);
  return origin;
}

// Looks for an entry with numeric type 5 and a numeric name whose data pointer is this template;
// -1 when there is no such entry.
int FindTemplateId(const void* data) {
  const WinsimResourceTable* table = ResourceTableOf(nullptr);
  if (!table) return -1;
  for (uint32_t i = 0; i < table->count; ++i) {
    const WinsimResourceEntry& e = table->entries[i];
    if (!e.typeName && e.typeId == 5 && e.data == data && !e.name) return e.id;
  }
  return -1;
}

// The font a DS_SETFONT template names, at the screen's 96 pixels per inch.
HFONT TemplateFont(const DialogTemplateData& t) {
  // A negative lfHeight asks for the character height: 9 pt gives -MulDiv(9, 96, 72) = -12.
  if (!(t.style & DS_SETFONT) || t.pointSize == 0) return nullptr;
  LOGFONTA font{};
  font.lfHeight = -MulDiv(t.pointSize, 96, 72);
  font.lfWeight = t.weight ? t.weight : FW_NORMAL;
  font.lfItalic = t.italic;
  font.lfCharSet = t.charset;
  // The face name is cut to leave room for the NUL in lfFaceName.
  const std::string face = Utf16ToAnsi(t.typeface).substr(0, sizeof font.lfFaceName - 1);
  std::memcpy(font.lfFaceName, face.c_str(), face.size() + 1);
  return CreateFontIndirectA(&font);
}

// Creates items in template order, which becomes the children order used for tabbing. Each is
// forced to WS_CHILD without WS_POPUP and gets WS_EX_NOPARENTNOTIFY. A failed control fails the
// whole dialog unless DS_NOFAILCREATE is set.
bool CreateControls(HWND hDlg, const DialogTemplateData& t, HINSTANCE instance) {
  DialogState* st = DialogOf(hDlg);
  for (const DialogItemTemplate& item : t.items) {
    RECT r = ToPixels(*st, item.x, item.y, item.cx, item.cy);
    // An ordinal title becomes text such as "#101" for ordinal 101.
    std::string text = item.titleOrdinal ? std::string("#").append(std::to_string(item.titleOrdinal)) : Utf16ToAnsi(item.title);
    void* data = item.creationData.empty() ? nullptr : const_cast<unsigned char*>(item.creationData.data());
    HWND ctl = CreateWindowExA(item.exStyle | WS_EX_NOPARENTNOTIFY, Utf8ToAnsi(item.className).c_str(), text.c_str(),
                               (item.style | WS_CHILD) & ~static_cast<DWORD>(WS_POPUP), r.left, r.top,
                               r.right - r.left, r.bottom - r.top, hDlg,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, data);
    if (!ctl && !(t.style & DS_NOFAILCREATE)) return false;
    if (ctl && st->font) SendMessageA(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(st->font), FALSE);
  }
  return true;
}

// Falls back to the first tab stop when the saved focus is gone, no longer a child, or disabled,
// and to the dialog itself when there is none.
void RestoreFocus(HWND hDlg) {
  DialogState* st = DialogOf(hDlg);
  HWND target = st->savedFocus;
  if (!target || !IsChild(hDlg, target) || !IsWindowEnabled(target)) target = FirstTabStop(hDlg);
  SetFocus(target ? target : hDlg);
}

// For these messages the dialog procedure's return value is the result itself, instead of
// DWLP_MSGRESULT.
bool IsSpecialResult(UINT msg) {
  return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_INITDIALOG ||
         msg == WM_QUERYDRAGICON || msg == 0x0039 /* WM_COMPAREITEM */ || msg == 0x002E /* WM_VKEYTOITEM */ ||
         msg == 0x002F /* WM_CHARTOITEM */;
}

// Runs when the dialog procedure returns 0; anything not listed goes to DefWindowProcA.
LRESULT DefaultDialogHandling(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  DialogState* st = DialogOf(hDlg);
  switch (msg) {
    case WM_CLOSE: {
      // Close becomes a posted IDCANCEL click, even with no IDCANCEL control, where the handle is
      // then null; a disabled IDCANCEL control only beeps.
      HWND cancel = GetDlgItem(hDlg, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
      } else {
        PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      }
      return 0;
    }
    case WM_ACTIVATE:
      // The focused child is saved on deactivation, so reactivation can restore it.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(hDlg, focus)) st->savedFocus = focus;
      } else if (!IsIconic(hDlg)) {
        RestoreFocus(hDlg);
      }
      return 0;
    case WM_SETFOCUS: {
      HWND target = st->savedFocus && IsChild(hDlg, st->savedFocus) ? st->savedFocus : FirstTabStop(hDlg);
      if (target) SetFocus(target);
      return 0;
    }
    // DC_HASDEFID goes in the high word and the id in the low word; 0 when no default id is set.
    case DM_GETDEFID: return st->defaultId ? MAKELRESULT(st->defaultId, DC_HASDEFID) : 0;
    case DM_SETDEFID: st->defaultId = static_cast<int>(wParam); return TRUE;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st->font);
    // Only records the font; existing controls keep theirs.
    case WM_SETFONT: st->font = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_ERASEBKGND: {
      // The dialog's background is whatever brush its WM_CTLCOLORDLG answer names.
      HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageA(hDlg, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hDlg)));
      if (!brush) return 0;
      RECT client;
      GetClientRect(hDlg, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_NEXTDLGCTL: {
      // A nonzero LOWORD(lParam) means wParam is the target control; otherwise wParam selects the
      // previous (nonzero) or next tab stop from the current focus.
      HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(hDlg, GetFocus(), wParam ? TRUE : FALSE);
      if (target) SetFocus(target);
      return 0;
    }
    default: return DefWindowProcA(hDlg, msg, wParam, lParam);
  }
}

LRESULT SendCommand(HWND hDlg, int id) {
  HWND ctl = GetDlgItem(hDlg, id);
  // Sent, not posted; the control handle is null if no control has that id.
  return SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(ctl));
}

// Enter: the focused push button, else the default button, else IDOK.
void PressEnter(HWND hDlg, HWND focus, LRESULT code) {
  Window* f = FindWindowObject(focus);
  // The WM_GETDLGCODE answer decides whether the focused button counts as a push button.
  if (f && IsButtonClass(f) && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(f->id, BN_CLICKED), reinterpret_cast<LPARAM>(focus));
    return;
  }
  LRESULT def = SendMessageA(hDlg, DM_GETDEFID, 0, 0);
  if (HIWORD(def) == DC_HASDEFID) {
    HWND ctl = GetDlgItem(hDlg, LOWORD(def));
    // A disabled default button beeps instead of firing.
    if (ctl && !IsWindowEnabled(ctl)) {
      MessageBeep(0);
      return;
    }
    SendCommand(hDlg, LOWORD(def));
    return;
  }
  SendCommand(hDlg, IDOK);
}

// Returns true when the key was consumed; DLGC_WANTALLKEYS, and DLGC_WANTTAB for Tab, leave the
// key to the focused control.
bool HandleDialogKey(HWND hDlg, const MSG* msg) {
  HWND focus = msg->hwnd;
  LRESULT code = SendMessageA(focus, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
  if (code & DLGC_WANTALLKEYS) return false;
  switch (msg->wParam) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      // The high bit of the key state means Shift is down, which reverses the tab order.
      const BOOL back = (GetKeyState(VK_SHIFT) & 0x8000) ? TRUE : FALSE;
      HWND next = GetNextDlgTabItem(hDlg, focus, back);
      if (next) SetFocus(next);
      return true;
    }
    case VK_RETURN: PressEnter(hDlg, focus, code); return true;
    // Escape sends IDCANCEL even when no such control exists.
    case VK_ESCAPE: SendCommand(hDlg, IDCANCEL); return true;
    default: return false;
  }
}

}  // namespace

// Centres on the owner's window rect when the owner is shown and not minimised, otherwise on the
// work area, then clamps. Example: work area 1024 wide from 0, width 400, gives x = (1024 - 400) /
// 2 = 312.
POINT CentredPosition(HWND owner, SIZE size) {
  RECT around = Desktop().workArea;
  Window* o = FindWindowObject(owner);
  if (o && IsReallyVisible(o) && !o->minimized()) around = o->window;
  POINT p{around.left + (around.right - around.left - size.cx) / 2, around.top + (around.bottom - around.top - size.cy) / 2};
  return KeepOnWorkArea(p, size.cx, size.cy);
}

// Creates the state on first use for any window, so it is null only when the handle has no window.
DialogState* DialogOf(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return nullptr;
  if (!w->dialog) w->dialog = std::make_unique<DialogState>();
  return w->dialog.get();
}

// Without a font, 8 by 16. Example: 9 pt gives height 12, so baseY 12 and baseX 6; max keeps both
// at least 1.
void DialogBaseUnits(WORD pointSize, bool hasFont, int& baseX, int& baseY) {
  if (!hasFont || pointSize == 0) {
    baseX = 8;
    baseY = 16;
    return;
  }
  // The dialog fonts are CJK fonts whose average width is half their height.
  int height = MulDiv(pointSize, 96, 72);
  baseY = std::max(height, 1);
  baseX = std::max(height / 2, 1);
}

}  // namespace winsim

using namespace winsim;

extern "C" HWND WINAPI CreateDialogIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA lpTemplate, HWND hWndParent,
                                                  DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  DialogTemplateData t;
  if (!ParseDialogTemplate(lpTemplate, 0, t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  DialogState units;
  DialogBaseUnits(t.pointSize, (t.style & DS_SETFONT) != 0, units.baseX, units.baseY);
  // WS_VISIBLE is removed so the dialog stays hidden while controls are created and WM_INITDIALOG
  // runs; it is honoured at the end.
  DWORD style = t.style & ~static_cast<DWORD>(WS_VISIBLE);
  DWORD exStyle = t.exStyle | ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  HWND owner = nullptr;
  // A popup dialog is owned by the parent's root window; a child dialog uses the parent itself.
  if (hWndParent && !(style & WS_CHILD)) owner = GetAncestor(hWndParent, GA_ROOT);
  RECT placed = ToPixels(units, t.x, t.y, t.cx, t.cy);
  RECT outer{0, 0, placed.right - placed.left, placed.bottom - placed.top};
  // The template gives the client size; AdjustWindowRectEx grows it to the outer size.
  AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  POINT origin{placed.left, placed.top};
  if (!(style & WS_CHILD)) {
    origin = DialogOrigin(t, owner, outer, placed);
    origin = KeepOnWorkArea(origin, outer.right - outer.left, outer.bottom - outer.top);
  }
  std::string className = t.className.empty() ? "#32770" : Utf8ToAnsi(t.className);
  HWND hDlg = CreateWindowExA(exStyle, className.c_str(), Utf16ToAnsi(t.title).c_str(), style, origin.x, origin.y,
                              outer.right - outer.left, outer.bottom - outer.top,
                              (style & WS_CHILD) ? hWndParent : owner, nullptr, hInstance,
                              reinterpret_cast<LPVOID>(dwInitParam));
  if (!hDlg) return nullptr;
  Window* w = FindWindowObject(hDlg);
  w->templateId = FindTemplateId(lpTemplate);
  DialogState* st = DialogOf(hDlg);
  st->baseX = units.baseX;
  st->baseY = units.baseY;
  st->defaultId = TemplateDefaultButton(t);
  // Stored before any of the messages below are sent, so DefDlgProcA can route them to the
  // procedure.
  SetWindowLongPtrA(hDlg, static_cast<int>(DWLP_DLGPROC), reinterpret_cast<LONG_PTR>(lpDialogFunc));
  st->templateFont = TemplateFont(t);
  // The template font belongs to DialogState and is deleted on WM_NCDESTROY in DefDlgProcA.
  if (st->templateFont) SendMessageA(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(st->templateFont), FALSE);
  if (!CreateControls(hDlg, t, hInstance)) {
    DestroyWindow(hDlg);
    return nullptr;
  }
  HWND first = FirstTabStop(hDlg);
  // A nonzero WM_INITDIALOG result makes the first tab stop the saved focus; IsWindow covers a
  // procedure that destroyed the dialog.
  if (SendMessageA(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), dwInitParam) && IsWindow(hDlg)) {
    if (first) DialogOf(hDlg)->savedFocus = first;
  }
  if (!IsWindow(hDlg)) return nullptr;
  // A dialog already ended during WM_INITDIALOG is not shown.
  if ((t.style & WS_VISIBLE) && !DialogOf(hDlg)->ended) ShowWindow(hDlg, SW_SHOWNORMAL);
  return IsWindow(hDlg) ? hDlg : nullptr;
}

extern "C" HWND WINAPI CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                                          DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  HRSRC res = FindResourceA(hInstance, lpTemplateName, RT_DIALOG);
  if (!res) return nullptr;
  auto* data = static_cast<LPCDLGTEMPLATEA>(LockResource(LoadResource(hInstance, res)));
  return CreateDialogIndirectParamA(hInstance, data, hWndParent, lpDialogFunc, dwInitParam);
}

extern "C" LRESULT WINAPI DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowObject(hDlg);
  if (!w) return 0;
  // The procedure is read from DWLP_DLGPROC on each message.
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(hDlg, static_cast<int>(DWLP_DLGPROC)));
  if (proc) {
    INT_PTR handled = proc(hDlg, Msg, wParam, lParam);
    if (!IsWindow(hDlg)) return handled;
    // Handled messages return DWLP_MSGRESULT, except those IsSpecialResult lists, which return the
    // procedure's value.
    if (handled) return IsSpecialResult(Msg) ? handled : GetWindowLongPtrA(hDlg, static_cast<int>(DWLP_MSGRESULT));
  }
  // The template font is freed here even when the procedure handled WM_NCDESTROY with 0.
  if (Msg == WM_NCDESTROY) {
    DialogState* st = DialogOf(hDlg);
    if (st->templateFont) DeleteObject(st->templateFont);
    st->templateFont = nullptr;
    return DefWindowProcA(hDlg, Msg, wParam, lParam);
  }
  return DefaultDialogHandling(hDlg, Msg, wParam, lParam);
}

// Only records the result; the modal loop sees ended, and it also keeps CreateDialogIndirectParamA
// from showing the dialog.
extern "C" BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult) {
  DialogState* st = DialogOf(hDlg);
  if (!st) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  st->ended = true;
  st->result = nResult;
  return TRUE;
}

extern "C" BOOL WINAPI IsDialogMessageA(HWND hDlg, LPMSG lpMsg) {
  if (!hDlg || !lpMsg || !IsWindow(hDlg)) return FALSE;
  // Returns FALSE only for messages aimed outside the dialog; every other message is handled or
  // dispatched here.
  if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd)) return FALSE;
  if (lpMsg->message == WM_KEYDOWN && HandleDialogKey(hDlg, lpMsg)) return TRUE;
  // Tab, Enter and Escape characters are swallowed unless the control wants them, since their
  // key-down already acted.
  if (lpMsg->message == WM_CHAR && (lpMsg->wParam == '\t' || lpMsg->wParam == '\r' || lpMsg->wParam == 0x1B)) {
    LRESULT code = SendMessageA(lpMsg->hwnd, WM_GETDLGCODE, lpMsg->wParam, reinterpret_cast<LPARAM>(lpMsg));
    if (!(code & (DLGC_WANTALLKEYS | DLGC_WANTCHARS))) return TRUE;
  }
  TranslateMessage(lpMsg);
  DispatchMessageA(lpMsg);
  return TRUE;
}

// Walks the children in order, reversed for bPrevious, wrapping around from just after hCtl. If
// hCtl is not a child, the search starts at the first entry. Returns hCtl when nothing is
// focusable.
extern "C" HWND WINAPI GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  Window* d = FindWindowObject(hDlg);
  if (!d || d->children.empty()) return nullptr;
  std::vector<HWND> order = d->children;
  if (bPrevious) std::reverse(order.begin(), order.end());
  auto start = std::find(order.begin(), order.end(), hCtl);
  size_t n = order.size();
  size_t from = start == order.end() ? n - 1 : static_cast<size_t>(start - order.begin());
  for (size_t step = 1; step <= n; ++step) {
    HWND candidate = order[(from + step) % n];
    if (Focusable(FindWindowObject(candidate))) return candidate;
  }
  return hCtl;
}

// Converts in place with the dialog's own base units, as ToPixels does.
extern "C" BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect) {
  DialogState* st = DialogOf(hDlg);
  if (!st || !lpRect) return FALSE;
  *lpRect = {MulDiv(lpRect->left, st->baseX, 4), MulDiv(lpRect->top, st->baseY, 8),
             MulDiv(lpRect->right, st->baseX, 4), MulDiv(lpRect->bottom, st->baseY, 8)};
  return TRUE;
}

// Matches the no-font units of DialogBaseUnits.
extern "C" LONG WINAPI GetDialogBaseUnits(void) { return MAKELONG(8, 16); }

// Disables the root owner for the run and re-enables it only if it was enabled before. Returns -1
// if creation fails, otherwise the EndDialog result, or 0 when the dialog was destroyed without
// it.
extern "C" INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA hDialogTemplate,
                                                  HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  HWND owner = hWndParent ? GetAncestor(hWndParent, GA_ROOT) : nullptr;
  bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  HWND hDlg = CreateDialogIndirectParamA(hInstance, hDialogTemplate, owner, lpDialogFunc, dwInitParam);
  if (!hDlg) {
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    return -1;
  }
  if (!DialogOf(hDlg)->ended && !IsWindowVisible(hDlg)) ShowWindow(hDlg, SW_SHOWNORMAL);
  while (IsWindow(hDlg) && !DialogOf(hDlg)->ended) {
    MSG msg;
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      // WM_QUIT is posted again so that an outer message loop still sees it.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!IsDialogMessageA(hDlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  INT_PTR result = IsWindow(hDlg) ? DialogOf(hDlg)->result : 0;
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  // The owner is active again before the dialog goes, as the user expects.
  if (owner && IsWindowVisible(owner)) SetActiveWindow(owner);
  if (IsWindow(hDlg)) DestroyWindow(hDlg);
  return result;
}

extern "C" INT_PTR WINAPI DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                                          DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  HRSRC res = FindResourceA(hInstance, lpTemplateName, RT_DIALOG);
  if (!res) return -1;
  auto* data = static_cast<LPCDLGTEMPLATEA>(LockResource(LoadResource(hInstance, res)));
  return DialogBoxIndirectParamA(hInstance, data, hWndParent, lpDialogFunc, dwInitParam);
}
