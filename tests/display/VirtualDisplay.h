// An X display of its own for a test: Xvfb on a display number it picks,
// with the tools that act on it as a person would (xdotool) and look at it
// (xwd). Where Xvfb or a tool is missing or the server cannot start, the
// display says why, and the test skips.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// An X screenshot: 0x00RRGGBB pixels, top row first.
struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

class VirtualDisplay {
 public:
  VirtualDisplay(int width, int height);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // Empty when the display runs; otherwise why it does not.
  const std::string& Unavailable() const { return m_unavailable; }
  // ":N", for DISPLAY.
  const std::string& Name() const { return m_name; }

  // Runs `xdotool ARGS` on this display and returns what it printed.
  std::string Xdotool(const std::string& args) const;
  // The visible window of a process, waiting for it to show; 0 when none did.
  unsigned long WindowOf(pid_t pid, std::chrono::seconds wait) const;
  // The window's title (UTF-8).
  std::string Title(unsigned long window) const;
  // Moves the real pointer to a point of the window and clicks the left button.
  void Click(unsigned long window, int x, int y) const;
  // The window as it shows on the screen (xwd).
  ScreenImage Screenshot(unsigned long window) const;
  // Asks the window to close, as a window manager's close button does.
  bool Close(unsigned long window) const;

 private:
  std::string Run(const std::string& command) const;

  pid_t m_server = -1;
  std::string m_name;
  std::string m_unavailable;
};

}  // namespace testing_support
