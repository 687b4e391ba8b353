// Speed of the skinned frame's non-client paint on a 1920-pixel-wide
// window: a paint that copies the caption strip as it was, against one that
// renders the caption again, and against a memcpy of the window's
// non-client pixels, all measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "framework.h"
#include "skin/SkinWin.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1040;

template <typename Body>
double Nanos(Body body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

void PaintNonClient(benchmark::State& state) {
  AfxSetResourceHandle(GetModuleHandleA(nullptr));
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "SkinBench";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, "SkinBench", "Fenlow 《Duskmere》 双线12服",
                              WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME, 0, 0, kWidth, kHeight, nullptr,
                              nullptr, nullptr, nullptr);
  auto* skin = new CSkinWin;
  skin->SetUpSkin();
  skin->AttachToWindow(CWnd::FromHandle(hwnd));
  skin->Zoom();
  // The non-client pixels: the caption, both side borders and the bottom.
  const size_t frameBytes =
      4u * (kWidth * 32 + 2 * 7 * (kHeight - 32 - 7) + (kWidth - 14) * 7);
  std::vector<char> from(frameBytes, 1), to(frameBytes);
  double cached = 1e18, rendered = 1e18, copy = 1e18;
  for (auto _ : state) {
    skin->m_hoverHit = skin->m_pressedHit = 0;
    const double c = Nanos([&] { skin->PaintNonClient(); });
    skin->m_hoverHit = HTCAPTION;
    const double r = Nanos([&] { skin->PaintNonClient(); });
    const double m = Nanos([&] {
      std::memcpy(to.data(), from.data(), frameBytes);
      benchmark::ClobberMemory();
    });
    state.SetIterationTime((c + r) / 1e9);
    cached = std::min(cached, c);
    rendered = std::min(rendered, r);
    copy = std::min(copy, m);
  }
  // Fastest runs: on a shared machine they are the ones nothing else slowed.
  state.counters["cached us"] = cached / 1000;
  state.counters["rendered us"] = rendered / 1000;
  state.counters["cached / rendered"] = cached / rendered;
  state.counters["memcpy us"] = copy / 1000;
  state.counters["rendered x memcpy"] = rendered / copy;
  DestroyWindow(hwnd);
  delete skin;
}
BENCHMARK(PaintNonClient)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
