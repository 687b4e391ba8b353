#include "LiveDisplay.h"

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "Desktop.h"
#include "DisplayWindow.h"
#include "InputQueue.h"
#include "LiveScreen.h"
#include "Taskbar.h"
#include "gdi/IconPixels.h"
#include "win32/CodePage.h"
#include "win32/Window.h"

namespace winsim {

namespace {

// How long an idle loop waits for the person before it looks at its queue
// again (other threads may have posted to it), and how soon it tries again
// to hand a frame over that the window was reading when it was ready.
constexpr auto kIdleWait = std::chrono::milliseconds(100);
constexpr auto kRetryWait = std::chrono::milliseconds(5);
constexpr int kIconSize = 32;

struct Live {
  LiveScreen screen;
  DisplayWindow window{screen};
  std::string title;  // as handed to the window
  HICON icon = nullptr;
  int snapshots = 0;
};

Live* g_live = nullptr;  // never freed: the exit handler closes its window
std::atomic<bool> g_snapshotAsked{false};

void AskForSnapshot(int) { g_snapshotAsked = true; }

void CloseAtExit(int, void*) {
  if (g_live) g_live->window.Stop();
}

// SIGUSR1 asks for the screen and the state of the moment, as `shot` and
// `dump` would write them: live-N.png and live-N.json.
void InstallSnapshotSignal() {
  struct sigaction action {};
  action.sa_handler = AskForSnapshot;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGUSR1, &action, nullptr);
}

Live& StartLive() {
  g_live = new Live();
  if (g_live->window.Start() != DisplayWindow::State::Open) {
    std::fprintf(stderr,
                 "winsim: WINSIM_DISPLAY=window, but no window opens on this display (%s); "
                 "without a display, run under xvfb-run or leave WINSIM_DISPLAY unset\n",
                 g_live->window.Failure().c_str());
    std::exit(2);
  }
  on_exit(CloseAtExit, nullptr);
  InstallSnapshotSignal();
  g_live->title = program_invocation_short_name;
  g_live->window.SetTitle(g_live->title);
  return *g_live;
}

HICON BigIconOf(const Window& w) {
  if (w.iconBig) return w.iconBig;
  return w.classIcon ? w.classIcon : w.iconSmall;
}

// The real window wears the title and icon of the program's window that the
// taskbar shows first; while none shows, it keeps what it had.
void ShowTitleAndIcon(Live& live) {
  const Window* w = FindWindowObject(FirstTaskbarWindow());
  if (!w) return;
  const std::string title = AnsiToUtf8(w->text);
  if (title != live.title) {
    live.title = title;
    live.window.SetTitle(title);
  }
  const HICON icon = BigIconOf(*w);
  if (!icon || icon == live.icon) return;
  live.icon = icon;
  WindowIcon pixels;
  if (gdi::IconPixels(icon, kIconSize, pixels.width, pixels.height, pixels.argb)) live.window.SetIcon(std::move(pixels));
}

void WriteSnapshot(Live& live) {
  if (Desktop().outDir.empty()) return;
  const std::string name = "live-" + std::to_string(++live.snapshots);
  WriteScreenshot(name);
  WriteDump(name);
}

// Closing the window ends the session as logging off does: every top-level
// window is asked, then told; when all agree, the process ends.
void LogOff() {
  std::vector<HWND> asked;
  bool agreed = true;
  for (HWND h : std::vector<HWND>(TopLevelZOrder())) {
    if (!FindWindowObject(h)) continue;
    asked.push_back(h);
    if (!SendMessageA(h, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF)) {
      agreed = false;
      break;
    }
  }
  for (HWND h : asked)
    if (FindWindowObject(h)) SendMessageA(h, WM_ENDSESSION, agreed, ENDSESSION_LOGOFF);
  if (!agreed) return;
  WriteDump("final", 0);
  g_live->window.Stop();
  std::fflush(nullptr);
  _Exit(0);
}

}  // namespace

bool LiveDisplayRequested() {
  static const bool requested = [] {
    const char* value = std::getenv("WINSIM_DISPLAY");
    if (!value || !*value) return false;
    if (std::strcmp(value, "window") == 0) return true;
    std::fprintf(stderr, "winsim: ignoring WINSIM_DISPLAY=%s\n", value);
    return false;
  }();
  return requested;
}

bool LiveDisplayRunning() { return g_live != nullptr; }

bool AwaitLiveInput() {
  Live& live = g_live ? *g_live : StartLive();
  if (live.window.TakeCloseRequest()) LogOff();
  RefreshTaskbarIfChanged();
  ShowTitleAndIcon(live);
  if (g_snapshotAsked.exchange(false)) WriteSnapshot(live);
  const bool composed = live.screen.Refresh();
  if (composed) live.window.ShowFrame();
  WaitForRawInput(composed ? kIdleWait : kRetryWait);
  return true;
}

void LiveDisplayPointerPlaced(POINT screen) {
  if (g_live) g_live->window.MovePointer(screen);
}

}  // namespace winsim
