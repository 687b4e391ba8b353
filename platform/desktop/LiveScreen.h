// The screen that a live front end shows. The program's thread composes
// into it what changed; the front end's own thread reads the changed areas
// out. Neither waits long for the other, and the program's thread never
// waits at all: while the front end reads, composing is put off.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "win32/WinDef.h"

namespace winsim {

class LiveScreen {
 public:
  // Starts tracking the screen's damage; the first Refresh composes it whole.
  LiveScreen();
  ~LiveScreen();
  LiveScreen(const LiveScreen&) = delete;
  LiveScreen& operator=(const LiveScreen&) = delete;

  // Program thread: composes what was damaged since the last call. False
  // when the front end was reading; the damage then waits for the next call.
  bool Refresh();
  // Front end thread: gives the pixels (screen-sized, top row first) and the
  // areas changed since the last call to `use`; false when none changed.
  using ChangeReader = std::function<void(const uint32_t* pixels, const std::vector<RECT>& changed)>;
  bool TakeChanges(const ChangeReader& use);

  int Width() const { return m_width; }
  int Height() const { return m_height; }

 private:
  const int m_width;
  const int m_height;
  std::vector<RECT> m_pending;  // damage not composed yet (program thread only)
  std::mutex m_mutex;           // guards what follows
  std::vector<uint32_t> m_pixels;
  std::vector<RECT> m_changed;  // composed, not yet taken by the front end
};

}  // namespace winsim
