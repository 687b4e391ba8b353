// The person's input at the live window as windows receive it: SDL's events
// become the desktop's raw input with their real times, so a double-click is
// one by the platform's time and distance, keys keep their modifiers, and
// keys held when the window loses the keyboard are released.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "DesktopFixture.h"
#include "desktop/DisplayInput.h"
#include "win32/Windows.h"

namespace {

// One message the test window received; key messages keep their virtual-key code in wParam, while
// button messages are stored with wParam zero so only the kind of press is compared.
struct Taken {
  UINT msg;
  WPARAM wParam;
  bool operator==(const Taken& o) const { return msg == o.msg && wParam == o.wParam; }
};

// Prints message and wParam in hex, so a failed EXPECT_EQ shows codes that can be matched against
// WM_ and VK_ values.
std::ostream& operator<<(std::ostream& out, const Taken& t) {
  return out << "{0x" << std::hex << t.msg << " 0x" << t.wParam << std::dec << "}";
}

// Set by the fixture's constructor and cleared by its destructor, so Record drops any message that
// arrives when no test is collecting.
std::vector<Taken>* g_taken = nullptr;

// Window procedure of the test window: it records left and right presses, left double-clicks and
// all four key messages, then passes everything on to default handling.
LRESULT CALLBACK Record(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const bool button = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDOWN;
  const bool key = msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
  if (g_taken && (button || key)) g_taken->push_back({msg, key ? wParam : 0});
  if (msg == WM_SYSKEYDOWN) return 0;  // no Alt+F4 closing here
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Builds a mouse-button event; the millisecond timestamp is what the tests vary to put two presses
// inside or outside the double-click time.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 ms) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x, e.button.y = y;
  e.button.timestamp = ms;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint32 ms) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.timestamp = ms;
  return e;
}

// Builds the window event reporting that the window lost the keyboard, with its own timestamp like
// the input events.
SDL_Event FocusLost(Uint32 ms) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.timestamp = ms;
  return e;
}

class DisplayInputTest : public DesktopTest {
 protected:
  // CS_DBLCLKS matters: a class without it never receives WM_LBUTTONDBLCLK, so the first press
  // case would see two plain presses.
  DisplayInputTest() : m_input(1920, 1080) {
    g_taken = &m_taken;
    WNDCLASSA cls{};
    cls.style = CS_DBLCLKS;
    cls.lpfnWndProc = Record;
    cls.lpszClassName = "DisplayInputTest";
    RegisterClassA(&cls);
    m_window = CreateWindowExA(0, "DisplayInputTest", "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                               nullptr, nullptr, nullptr);
    // The window is made active and given focus so translated key messages reach Record.
    SetActiveWindow(m_window);
    SetFocus(m_window);
  }
  ~DisplayInputTest() override { g_taken = nullptr; }

  // Translates the events in order, pumps every queued message through Record, then swaps the
  // record out so each call starts with an empty m_taken.
  std::vector<Taken> Feed(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events) m_input.Translate(e);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    std::vector<Taken> taken;
    taken.swap(m_taken);
    return taken;
  }

  winsim::DisplayInput m_input;
  HWND m_window = nullptr;
  std::vector<Taken> m_taken;
};

struct PressCase {
  const char* name;
  Uint32 secondAt;  // milliseconds after the first press
  int secondX;
  std::vector<Taken> presses;
};

TEST_F(DisplayInputTest, TwoPressesAreADoubleClickByTheirRealTimeAndDistance) {
  // Going by the expectations, a second press after 300 ms and one pixel away is a double-click,
  // while 700 ms, or three pixels away, gives a second plain press.
  const std::vector<PressCase> cases = {
      {"soon and near", 300, 201, {{WM_LBUTTONDOWN, 0}, {WM_LBUTTONDBLCLK, 0}}},
      {"too late", 700, 200, {{WM_LBUTTONDOWN, 0}, {WM_LBUTTONDOWN, 0}}},
      {"too far", 300, 203, {{WM_LBUTTONDOWN, 0}, {WM_LBUTTONDOWN, 0}}},
  };
  // Each case starts 5000 ms after the one before, so no case's first press can pair with the
  // previous case's last press.
  Uint32 at = 5000;
  for (const PressCase& c : cases) {
    at += 5000;
    EXPECT_EQ(Feed({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 200, at),
                    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 200, at + 50),
                    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.secondX, 200, at + c.secondAt),
                    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.secondX, 200, at + c.secondAt + 50)}),
              c.presses)
        << c.name;
  }
}

TEST_F(DisplayInputTest, KeysKeepTheirModifiersAndThoseHeldAreReleasedWhenTheWindowLosesTheKeyboard) {
  // With Alt held, F4 arrives as system key messages, and Record's early return for WM_SYSKEYDOWN
  // keeps the window open.
  EXPECT_EQ(Feed({Key(SDL_KEYDOWN, SDLK_LALT, 100), Key(SDL_KEYDOWN, SDLK_F4, 110), Key(SDL_KEYUP, SDLK_F4, 120),
                  Key(SDL_KEYUP, SDLK_LALT, 130)}),
            (std::vector<Taken>{{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, VK_F4}, {WM_SYSKEYUP, VK_F4},
                                {WM_SYSKEYUP, VK_MENU}}));
  // The second A press at 240 has no release between, so it is a repeat; losing focus releases
  // Control and then A, and the Control release at 260 yields nothing more.
  EXPECT_EQ(Feed({Key(SDL_KEYDOWN, SDLK_LCTRL, 200), Key(SDL_KEYDOWN, SDLK_a, 210), Key(SDL_KEYDOWN, SDLK_a, 240),
                  FocusLost(250), Key(SDL_KEYUP, SDLK_LCTRL, 260)}),
            (std::vector<Taken>{{WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, 'A'}, {WM_KEYDOWN, 'A'}, {WM_KEYUP, VK_CONTROL},
                                {WM_KEYUP, 'A'}}))
      << "a held key repeats; the window losing the keyboard releases what is held, once";
}

}  // namespace
