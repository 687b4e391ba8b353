// The screen a live front end shows: only the areas that changed are
// composed and handed over, and what the front end then holds is, pixel for
// pixel, the screen a screenshot composes whole.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <thread>

#include "DesktopFixture.h"
#include "desktop/LiveScreen.h"
#include "win32/Windows.h"

namespace {

// Signatures of the two layered-window calls, looked up by name in the fixture's constructor and
// called through these pointers.
typedef BOOL(WINAPI* UpdateLayeredWindowProc)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);
typedef BOOL(WINAPI* SetLayeredWindowAttributesProc)(HWND, COLORREF, BYTE, DWORD);

// A front end that keeps its own copy of the screen from the changed areas.
struct Mirror {
  // Row-major copy of the screen, width times height 32-bit pixels, all zero until the first take.
  std::vector<uint32_t> pixels;
  // The areas of the changed rectangles are summed, so two overlapping rectangles would count
  // their overlap twice.
  long changedPixels = 0;  // in the last take

  // Each dimension is cast to size_t before multiplying, so the product is computed in size_t.
  explicit Mirror(const winsim::LiveScreen& screen)
      : pixels(static_cast<size_t>(screen.Width()) * static_cast<size_t>(screen.Height()), 0) {}

  // Copies each changed rectangle one row at a time at 4 bytes a pixel from the screen's buffer,
  // which has the same width as the copy; a rectangle 45 pixels wide copies 180 bytes per row.
  void Take(winsim::LiveScreen& screen) {
    changedPixels = 0;
    const size_t width = static_cast<size_t>(screen.Width());
    screen.TakeChanges([&](const uint32_t* from, const std::vector<RECT>& changed) {
      for (const RECT& r : changed) {
        changedPixels += (r.right - r.left) * (r.bottom - r.top);
        for (LONG y = r.top; y < r.bottom; ++y)
          std::memcpy(&pixels[static_cast<size_t>(y) * width + static_cast<size_t>(r.left)],
                      from + static_cast<size_t>(y) * width + static_cast<size_t>(r.left),
                      static_cast<size_t>(r.right - r.left) * 4);
      }
    });
  }
};

class LiveScreenTest : public DesktopTest {
 protected:
  LiveScreenTest() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "LiveScreenTest";
    RegisterClassA(&wc);
    // GetProcAddress returns a generic function pointer, so it goes through void(*)() before being
    // cast to the exact signature.
    HMODULE user32 = LoadLibraryA("User32.DLL");
    m_update = reinterpret_cast<UpdateLayeredWindowProc>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "UpdateLayeredWindow")));
    m_attributes = reinterpret_cast<SetLayeredWindowAttributesProc>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "SetLayeredWindowAttributes")));
  }

  // A visible child when a parent is given, otherwise a visible top-level popup of the test class.
  HWND Popup(int x, int y, int w, int h, DWORD exStyle = 0, HWND parent = nullptr) {
    const DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
    return CreateWindowExA(exStyle, "LiveScreenTest", "", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
  }
  // Fills through the window DC, so the non-client area is painted too; 4000 by 4000 exceeds every
  // window made here, so the whole window is covered.
  static void Paint(HWND hwnd, COLORREF colour) {
    HDC dc = GetWindowDC(hwnd);
    RECT r{0, 0, 4000, 4000};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, dc);
  }
  // Per-pixel alpha content: opaque on the left, half-transparent in the
  // middle, clear on the right.
  void GiveLayeredContent(HWND hwnd, int w, int h) {
    BITMAPINFO info{};
    // A negative height makes the section top-down, so pixel row 0 is the window's top row.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<uint32_t*>(bits);
    // Column i % w picks the band; for w 240, columns 0 to 79, 80 to 159 and 160 to 239 form the
    // three parts.
    for (int i = 0; i < w * h; ++i) pixels[i] = i % w < w / 3 ? 0xFF2040A0u : i % w < 2 * w / 3 ? 0x80400000u : 0;
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, section);
    POINT from{0, 0};
    SIZE size{w, h};
    // AC_SRC_ALPHA with constant alpha 255 lets each pixel's own alpha decide how much shows.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // With no destination point the window stays where it is; only its size and content come from
    // the section.
    m_update(hwnd, nullptr, nullptr, &size, memory, &from, 0, &blend, ULW_ALPHA);
    // The old bitmap is selected back first, so the section is no longer selected into the DC when
    // it is deleted.
    SelectObject(memory, old);
    DeleteObject(section);
    DeleteDC(memory);
  }

  UpdateLayeredWindowProc m_update = nullptr;
  SetLayeredWindowAttributesProc m_attributes = nullptr;
};

TEST_F(LiveScreenTest, TheChangedAreasKeepAFrontEndsCopyEqualToTheWholeScreen) {
  winsim::LiveScreen screen;
  Mirror mirror(screen);
  HWND low = nullptr, high = nullptr, child = nullptr, layered = nullptr, keyed = nullptr;
  // The steps run in order and share the handles above, since later steps act on windows that
  // earlier steps created; reordering them breaks those later steps.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"nothing yet", [] {}},
      {"a window painted", [&] { low = Popup(100, 100, 300, 200); Paint(low, RGB(200, 0, 0)); }},
      {"a second window over it", [&] { high = Popup(250, 150, 300, 200); Paint(high, RGB(0, 0, 200)); }},
      {"a child painted", [&] { child = Popup(10, 10, 50, 40, 0, high); Paint(child, RGB(0, 200, 0)); }},
      {"the lower window raised", [&] { SetWindowPos(low, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
      {"a window moved", [&] { SetWindowPos(high, nullptr, 260, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
      {"a window resized", [&] { MoveWindow(low, 100, 100, 200, 260, TRUE); Paint(low, RGB(250, 250, 0)); }},
      {"per-pixel alpha content", [&] { layered = Popup(50, 300, 240, 90, WS_EX_LAYERED); GiveLayeredContent(layered, 240, 90); }},
      {"the layered window dragged", [&] { SetWindowPos(layered, nullptr, 58, 305, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
      {"a colour key", [&] {
         keyed = Popup(400, 250, 100, 100, WS_EX_LAYERED);
         Paint(keyed, RGB(1, 1, 1));
         // The key equals the painted colour, so every pixel of the keyed window is keyed out.
         m_attributes(keyed, RGB(1, 1, 1), 0, LWA_COLORKEY);
       }},
      {"the key dropped", [&] { SetWindowLongA(keyed, GWL_EXSTYLE, 0); }},
      {"a window hidden", [&] { ShowWindow(high, SW_HIDE); }},
      {"a window minimised", [&] { ShowWindow(low, SW_MINIMIZE); }},
      {"a window shown again", [&] { ShowWindow(high, SW_SHOWNOACTIVATE); }},
      {"a window destroyed", [&] { DestroyWindow(layered); }},
  };
  for (const auto& [name, step] : steps) {
    step();
    // Every step, even "nothing yet", must compose something; ASSERT stops at the first failing
    // step so the message names it.
    ASSERT_TRUE(screen.Refresh()) << name;
    mirror.Take(screen);
    ASSERT_EQ(mirror.pixels, winsim::ComposeScreen()) << "after: " << name;
  }
}

TEST_F(LiveScreenTest, AMoveChangesOnlyWhereTheWindowWasAndIs) {
  HWND hwnd = Popup(100, 100, 40, 30);
  Paint(hwnd, RGB(200, 0, 0));
  winsim::LiveScreen screen;
  Mirror mirror(screen);
  screen.Refresh();
  mirror.Take(screen);
  // The first take covers the whole screen: 1920 by 1080 is 2073600 pixels.
  ASSERT_EQ(mirror.changedPixels, 1920L * 1080L) << "the first refresh brings the whole screen";

  SetWindowPos(hwnd, nullptr, 105, 103, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_TRUE(screen.Refresh());
  mirror.Take(screen);
  // Old area x 100 to 140, y 100 to 130; new area x 105 to 145, y 103 to 133; the expected count
  // is the box bounding both, 45 by 33, or 1485 pixels.
  EXPECT_EQ(mirror.changedPixels, 45L * 33L);
  screen.Refresh();
  mirror.Take(screen);
  EXPECT_EQ(mirror.changedPixels, 0) << "nothing changed since";
}

TEST_F(LiveScreenTest, TheProgramsThreadDoesNotWaitWhileTheFrontEndReads) {
  winsim::LiveScreen screen;
  screen.Refresh();
  std::promise<void> reading, refreshed;
  // The front end stays inside TakeChanges: it signals that it is reading, then waits up to five
  // seconds for the refresh.
  std::thread frontEnd([&] {
    screen.TakeChanges([&](const uint32_t*, const std::vector<RECT>&) {
      reading.set_value();
      refreshed.get_future().wait_for(std::chrono::seconds(5));
    });
  });
  // The window is painted only once the reader is inside the callback, so the Refresh below runs
  // during the read.
  reading.get_future().wait();
  Paint(Popup(0, 0, 10, 10), RGB(9, 9, 9));
  const bool composed = screen.Refresh();
  // The reader is released only after Refresh returns, so a Refresh that waited for the reader
  // would come back only once the five-second wait ran out.
  refreshed.set_value();
  frontEnd.join();
  EXPECT_FALSE(composed) << "composing is put off while the front end reads";

  Mirror mirror(screen);
  ASSERT_TRUE(screen.Refresh()) << "the damage waited for the next refresh";
  mirror.Take(screen);
  // The 10 by 10 popup at the origin is the only change, 100 pixels.
  EXPECT_EQ(mirror.changedPixels, 100);
}

}  // namespace
