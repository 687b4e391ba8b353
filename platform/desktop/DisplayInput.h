// The person's mouse and keyboard, as the live window's SDL events report
// them, turned into the desktop's raw input. Runs on the live window's
// thread, so it queues only through the producers that are safe from there.
#pragma once

#include <bitset>
#include <optional>

#include "win32/WinDef.h"

union SDL_Event;

namespace winsim {

class DisplayInput {
 public:
  DisplayInput(int screenWidth, int screenHeight) : m_width(screenWidth), m_height(screenHeight) {}

  // Queues what the event stands for, if anything.
  void Translate(const SDL_Event& event);
  // The program put the pointer there: the motion that the real pointer's
  // jump reports is that point, not a move of the person's.
  void PointerPlaced(POINT screen);

 private:
  void Pointer(int x, int y, DWORD time);
  void Button(const SDL_Event& event, bool down);
  void Key(const SDL_Event& event, bool down);
  void ReleaseKeys(DWORD time);
  DWORD TimeOf(unsigned sdlTimestamp);

  const int m_width;
  const int m_height;
  std::optional<POINT> m_pointer;  // where the last queued pointer event put it
  std::optional<POINT> m_placed;   // where the program put the pointer, until the jump is reported
  std::bitset<256> m_held;         // virtual keys pressed and not yet released
  std::optional<long long> m_timeOffset;
};

// The virtual key of an SDL key code; 0 for keys the desktop does not know.
UINT VirtualKeyOf(int sdlKeycode);

}  // namespace winsim
