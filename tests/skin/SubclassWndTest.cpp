// The hook chain: hooks see a window's messages newest first, pass them on
// unchanged, and leave the window as they found it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "framework.h"
#include "skin/SubclassWnd.h"
#include "skin/SubclassWndMap.h"

namespace {

constexpr UINT kProbe = WM_USER + 1;
constexpr UINT kNested = WM_USER + 2;

std::vector<std::string>* g_log = nullptr;

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_log && msg >= WM_USER) g_log->push_back("window " + std::to_string(msg - WM_USER) + " " + std::to_string(wParam));
  if (g_log && msg == WM_NCDESTROY) g_log->push_back("window ncdestroy");
  if (msg == kProbe) return 7;
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// A hook that logs what it sees and passes everything on; it can send the
// window another message first, from inside its handler.
class LoggingHook : public CSubclassWnd {
 public:
  explicit LoggingHook(std::string name) : m_name(std::move(name)) {}
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM) override {
    if (msg >= WM_USER) g_log->push_back(m_name + " " + std::to_string(msg - WM_USER) + " " + std::to_string(wParam));
    if (msg == WM_NCDESTROY) g_log->push_back(m_name + " ncdestroy");
    if (msg == kProbe && m_sendsNested) ::SendMessageA(m_hWndHooked, kNested, 99, 0);
    return PassOn();
  }
  WNDPROC PrevProc() const { return m_pfnPrevProc; }
  CSubclassWnd* NextHook() const { return m_pNextHook; }
  void PretendHooked(HWND hwnd) { m_hWndHooked = hwnd; }
  bool m_sendsNested = false;

 private:
  std::string m_name;
};

class SubclassWnd : public DesktopTest {
 protected:
  SubclassWnd() {
    g_log = &m_log;
    WNDCLASSA cls{};
    cls.lpfnWndProc = PlainProc;
    cls.lpszClassName = "Plain";
    RegisterClassA(&cls);
    m_hwnd = Create();
  }
  ~SubclassWnd() override { g_log = nullptr; }

  static HWND Create() {
    return CreateWindowExA(0, "Plain", "w", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  }
  static WNDPROC ProcOf(HWND hwnd) { return reinterpret_cast<WNDPROC>(GetWindowLongA(hwnd, GWL_WNDPROC)); }
  std::vector<std::string> Probe(WPARAM wParam = 1) {
    m_log.clear();
    EXPECT_EQ(SendMessageA(m_hwnd, kProbe, wParam, 0), 7);
    return m_log;
  }
  static CSubclassWndMap* Map() { return CSubclassWndMap::GetSubclassWndMap(); }

  std::vector<std::string> m_log;
  HWND m_hwnd = nullptr;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(SubclassWnd, TheNewerHookSeesEveryMessageFirstAndTheLastPassesToTheWindow) {
  LoggingHook older("older"), newer("newer");
  ASSERT_TRUE(older.AttachHwnd(m_hwnd));
  ASSERT_TRUE(newer.AttachHwnd(m_hwnd));
  EXPECT_EQ(Probe(), (Log{"newer 1 1", "older 1 1", "window 1 1"}));
  EXPECT_EQ(ProcOf(m_hwnd), &SubclassWndProc);
  EXPECT_EQ(Map()->FindHook(m_hwnd), &newer);
  EXPECT_EQ(newer.PrevProc(), &PlainProc);
  EXPECT_EQ(older.PrevProc(), &PlainProc);
}

struct DetachCase {
  const char* name;
  int detached;  // 0 the newest of three
  Log seen;
};

class DetachingAHook : public SubclassWnd, public ::testing::WithParamInterface<DetachCase> {};

TEST_P(DetachingAHook, RelinksTheRestInTheirOrder) {
  LoggingHook a("a"), b("b"), c("c");
  LoggingHook* hooks[] = {&c, &b, &a};  // newest first
  for (auto* h : {&a, &b, &c}) h->AttachHwnd(m_hwnd);
  ASSERT_TRUE(hooks[GetParam().detached]->AttachHwnd(nullptr));
  EXPECT_FALSE(hooks[GetParam().detached]->IsAttached());
  EXPECT_EQ(hooks[GetParam().detached]->PrevProc(), nullptr);
  EXPECT_EQ(Probe(), GetParam().seen);
  EXPECT_EQ(ProcOf(m_hwnd), &SubclassWndProc);
}

INSTANTIATE_TEST_SUITE_P(Cases, DetachingAHook,
                         ::testing::Values(DetachCase{"Head", 0, {"b 1 1", "a 1 1", "window 1 1"}},
                                           DetachCase{"Middle", 1, {"c 1 1", "a 1 1", "window 1 1"}},
                                           DetachCase{"Last", 2, {"c 1 1", "b 1 1", "window 1 1"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubclassWnd, TheLastHookLeavingGivesTheWindowItsProcedureBack) {
  LoggingHook a("a"), b("b");
  a.AttachHwnd(m_hwnd);
  b.AttachWnd(CWnd::FromHandle(m_hwnd));
  a.AttachHwnd(nullptr);
  b.AttachWnd(nullptr);
  EXPECT_FALSE(b.IsAttached());
  EXPECT_EQ(ProcOf(m_hwnd), &PlainProc);
  EXPECT_EQ(Map()->FindHook(m_hwnd), nullptr);
  EXPECT_EQ(Probe(), (Log{"window 1 1"}));
}

TEST_F(SubclassWnd, DestroyingTheWindowUnhooksEveryHookBeforeItsLastMessage) {
  LoggingHook a("a"), b("b");
  a.AttachHwnd(m_hwnd);
  b.AttachHwnd(m_hwnd);
  m_log.clear();
  ASSERT_TRUE(DestroyWindow(m_hwnd));
  // The window's own procedure gets WM_NCDESTROY; no hook sees it.
  EXPECT_EQ(m_log, (Log{"window ncdestroy"}));
  for (auto* h : {&a, &b}) {
    EXPECT_FALSE(h->IsAttached());
    EXPECT_EQ(h->PrevProc(), nullptr);
  }
  EXPECT_EQ(Map()->FindHook(m_hwnd), nullptr);
}

TEST_F(SubclassWnd, AHookObjectThatGoesDetachesFirst) {
  {
    LoggingHook a("a");
    a.AttachHwnd(m_hwnd);
  }
  EXPECT_EQ(ProcOf(m_hwnd), &PlainProc);
  EXPECT_EQ(Probe(), (Log{"window 1 1"}));
}

// A handler that sends the window another message and then passes its own
// on forwards its own message, not the nested one; the record is the
// caller's again afterwards, all seven fields.
TEST_F(SubclassWnd, ANestedDispatchLeavesTheOuterMessageInTheRecord) {
  LoggingHook a("a");
  a.m_sendsNested = true;
  a.AttachHwnd(m_hwnd);
  MSG& record = AfxGetThreadState()->m_lastSentMsg;
  record = MSG{reinterpret_cast<HWND>(0x1234), 0x55, 66, 77, 888, {9, 10}};
  const MSG before = record;
  EXPECT_EQ(Probe(5), (Log{"a 1 5", "a 2 99", "window 2 99", "window 1 5"}));
  EXPECT_EQ(record.hwnd, before.hwnd);
  EXPECT_EQ(record.message, before.message);
  EXPECT_EQ(record.wParam, before.wParam);
  EXPECT_EQ(record.lParam, before.lParam);
  EXPECT_EQ(record.time, before.time);
  EXPECT_EQ(record.pt.x, before.pt.x);
  EXPECT_EQ(record.pt.y, before.pt.y);
}

// A procedure saved while the window was hooked can still reach the shared
// procedure after the last hook left: the window then gets default handling.
TEST_F(SubclassWnd, AWindowWithoutHooksGetsDefaultHandling) {
  SetWindowTextA(m_hwnd, "four");
  EXPECT_EQ(SubclassWndProc(m_hwnd, WM_GETTEXTLENGTH, 0, 0), 4);
  EXPECT_EQ(SubclassWndProc(m_hwnd, kProbe, 1, 0), 0);
}

TEST_F(SubclassWnd, RemovingAHookThatIsNotInTheChainChangesNothing) {
  LoggingHook a("a"), b("b"), stray("stray");
  a.AttachHwnd(m_hwnd);
  b.AttachHwnd(m_hwnd);
  stray.PretendHooked(m_hwnd);
  Map()->RemoveHook(&stray);
  EXPECT_EQ(Probe(), (Log{"b 1 1", "a 1 1", "window 1 1"}));
  stray.PretendHooked(nullptr);
}

// Attached again without a detach between, a hook leaves its old window
// first, so that no chain leads back to itself.
TEST_F(SubclassWnd, AHookAttachedAgainMovesToTheNewWindow) {
  HWND other = Create();
  LoggingHook a("a");
  a.AttachHwnd(m_hwnd);
  a.AttachHwnd(m_hwnd);
  EXPECT_EQ(Probe(), (Log{"a 1 1", "window 1 1"}));
  a.AttachHwnd(other);
  EXPECT_EQ(ProcOf(m_hwnd), &PlainProc);
  EXPECT_EQ(Probe(), (Log{"window 1 1"}));
  m_log.clear();
  SendMessageA(other, kProbe, 3, 0);
  EXPECT_EQ(m_log, (Log{"a 1 3", "window 1 3"}));
}
