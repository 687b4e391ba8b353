// One step of a frame drag as the live screen sees it: the 1240 x 800 frame
// (per-pixel alpha, the shipped artwork) and the colour-keyed panel over it
// move a few pixels, and the compositor brings its screen up to date.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "bench/MemcpyBaseline.h"
#include "desktop/Desktop.h"
#include "desktop/LiveScreen.h"
#include "desktop/Taskbar.h"
#include "gdiplus/PngDecoder.h"
#include "win32/Windows.h"

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr COLORREF kKey = RGB(1, 1, 1);

HWND Popup(int w, int h, DWORD exStyle) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "DragBench";
  RegisterClassA(&wc);
  return CreateWindowExA(exStyle, "DragBench", "", WS_POPUP | WS_VISIBLE, 300, 120, w, h, nullptr, nullptr, nullptr,
                         nullptr);
}

// The frame as the launcher shows it: the artwork, premultiplied, through UpdateLayeredWindow.
HWND Frame() {
  std::ifstream in(LORVANE_RESOURCES "/130.png", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int w = 0, h = 0;
  std::vector<uint32_t> art;
  winsim::DecodePng(bytes.data(), bytes.size(), w, h, art);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* to = static_cast<uint32_t*>(bits);
  for (size_t i = 0; i < art.size(); ++i) {
    const uint32_t a = art[i] >> 24, p = art[i];
    to[i] = (a << 24) | (((p >> 16 & 0xFF) * a / 255) << 16) | (((p >> 8 & 0xFF) * a / 255) << 8) | ((p & 0xFF) * a / 255);
  }
  HWND hwnd = Popup(w, h, WS_EX_LAYERED);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, section);
  POINT from{0, 0};
  SIZE size{w, h};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  UpdateLayeredWindow(hwnd, nullptr, nullptr, &size, memory, &from, 0, &blend, ULW_ALPHA);
  SelectObject(memory, old);
  DeleteObject(section);
  DeleteDC(memory);
  return hwnd;
}

// The panel over it: the key colour but for the browser and the buttons' row.
HWND Panel() {
  HWND hwnd = Popup(1240, 800, WS_EX_LAYERED);
  HDC dc = GetWindowDC(hwnd);
  const RECT all{0, 0, 1240, 800}, browser{575, 385, 1175, 717}, buttons{562, 297, 1176, 372};
  HBRUSH key = CreateSolidBrush(kKey), paper = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &all, key);
  FillRect(dc, &browser, paper);
  FillRect(dc, &buttons, paper);
  DeleteObject(key);
  DeleteObject(paper);
  ReleaseDC(hwnd, dc);
  SetLayeredWindowAttributes(hwnd, kKey, 0, LWA_COLORKEY);
  return hwnd;
}

void DragStep(benchmark::State& state) {
  winsim::ResetDesktop();
  winsim::EnsureTaskbar();
  winsim::RefreshTaskbar();
  HWND frame = Frame(), panel = Panel();
  winsim::LiveScreen screen;
  screen.Refresh();
  double best = 1e18, bestCopy = 1e18;
  int step = 0;
  for (auto _ : state) {
    // Back and forth, so the frame stays where it started.
    const int dx = step % 2 ? -8 : 8, dy = step % 2 ? -5 : 5;
    ++step;
    RECT r;
    GetWindowRect(frame, &r);
    const auto start = std::chrono::steady_clock::now();
    SetWindowPos(frame, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(panel, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    screen.Refresh();
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count() / 1e9);
    best = std::min(best, took.count());
    bestCopy = std::min(bestCopy, bench::MemcpyNanos(kScreenWidth, kScreenHeight));
  }
  // The fastest runs are the ones nothing else on a shared machine slowed.
  state.counters["x memcpy"] = best / bestCopy;
  state.counters["memcpy us"] = bestCopy / 1000;
  state.counters["step us"] = best / 1000;
  DestroyWindow(panel);
  DestroyWindow(frame);
}
BENCHMARK(DragStep)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
