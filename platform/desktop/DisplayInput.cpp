#include "DisplayInput.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "InputQueue.h"
#include "win32/WinUser.h"

namespace winsim {

namespace {

// The jump that SDL reports for a pointer the program placed may be a pixel
// off after scaling.
constexpr int kPlacementSlack = 1;

struct NamedKey {
  SDL_Keycode sdl;
  UINT vk;
};

constexpr NamedKey kNamedKeys[] = {
    {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_TAB, VK_TAB},
    {SDLK_SPACE, VK_SPACE},   {SDLK_BACKSPACE, VK_BACK},  {SDLK_DELETE, VK_DELETE}, {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},   {SDLK_UP, VK_UP},           {SDLK_DOWN, VK_DOWN},     {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},     {SDLK_LCTRL, VK_CONTROL},   {SDLK_RCTRL, VK_CONTROL}, {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
};

}  // namespace

UINT VirtualKeyOf(int sdlKeycode) {
  if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return static_cast<UINT>('A' + (sdlKeycode - SDLK_a));
  if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return static_cast<UINT>('0' + (sdlKeycode - SDLK_0));
  if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) return static_cast<UINT>(VK_F1 + (sdlKeycode - SDLK_F1));
  for (const NamedKey& k : kNamedKeys)
    if (k.sdl == sdlKeycode) return k.vk;
  return 0;
}

// Times on the desktop's input clock: SDL's milliseconds, shifted once so
// that the person's first event comes after everything queued before it.
DWORD DisplayInput::TimeOf(unsigned sdlTimestamp) {
  if (!m_timeOffset) m_timeOffset = static_cast<long long>(InputClock()) + 10 - sdlTimestamp;
  return static_cast<DWORD>(*m_timeOffset + sdlTimestamp);
}

void DisplayInput::PointerPlaced(POINT screen) { m_placed = m_pointer = screen; }

void DisplayInput::Pointer(int x, int y, DWORD time) {
  POINT p{std::clamp(x, 0, m_width - 1), std::clamp(y, 0, m_height - 1)};
  if (m_placed) {
    if (std::abs(p.x - m_placed->x) <= kPlacementSlack && std::abs(p.y - m_placed->y) <= kPlacementSlack) p = *m_placed;
    m_placed.reset();
  }
  if (m_pointer && m_pointer->x == p.x && m_pointer->y == p.y) return;
  m_pointer = p;
  RawInput move;
  move.point = p;
  move.time = time;
  QueueRawInput(move);
}

void DisplayInput::Button(const SDL_Event& event, bool down) {
  if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) return;
  const DWORD time = TimeOf(event.button.timestamp);
  Pointer(event.button.x, event.button.y, time);
  RawInput press;
  press.kind = down ? RawInput::Kind::Press : RawInput::Kind::Release;
  press.point = *m_pointer;
  press.button = event.button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right;
  press.time = time;
  QueueRawInput(press);
}

// Held keys repeat as the platform's do: more presses, one release.
void DisplayInput::Key(const SDL_Event& event, bool down) {
  const UINT vk = VirtualKeyOf(event.key.keysym.sym);
  if (!vk || (!down && !m_held[vk])) return;
  m_held[vk] = down;
  QueueKey(vk, down, TimeOf(event.key.timestamp));
}

// Keys let go of while another window of the machine had the keyboard never
// reach the desktop; they are released when the live window loses it.
void DisplayInput::ReleaseKeys(DWORD time) {
  for (UINT vk = 0; vk < m_held.size(); ++vk) {
    if (!m_held[vk]) continue;
    m_held[vk] = false;
    QueueKey(vk, false, time);
  }
}

void DisplayInput::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION: Pointer(event.motion.x, event.motion.y, TimeOf(event.motion.timestamp)); return;
    case SDL_MOUSEBUTTONDOWN: Button(event, true); return;
    case SDL_MOUSEBUTTONUP: Button(event, false); return;
    case SDL_KEYDOWN: Key(event, true); return;
    case SDL_KEYUP: Key(event, false); return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseKeys(TimeOf(event.window.timestamp));
      return;
    default: return;
  }
}

}  // namespace winsim
