/*
 * Starts a private Xvfb server in a forked child, learns the display number it picked through a
 * pipe handed over as -displayfd, and then acts on that display with shell commands (xdotool, xwd)
 * run with DISPLAY set to ":N". The constructor either fills m_name or leaves a reason in
 * m_unavailable, and the other methods are only of use in the first case. Screenshot turns xwd's
 * dump into 0x00RRGGBB pixels, Close speaks Xlib directly, and the destructor ends the server that
 * was forked.
 */
#include "VirtualDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <thread>

namespace testing_support {

namespace {

// True only when the shell's `command -v` finds the program; any other exit status of system
// counts as missing.
bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Reads the display number that Xvfb writes to -displayfd once it listens.
std::string ReadDisplayNumber(int fd, std::chrono::seconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::string digits;
  // Non-blocking reads let the loop keep watching the deadline rather than hang on a server that
  // never writes.
  fcntl(fd, F_SETFL, O_NONBLOCK);
  while (std::chrono::steady_clock::now() < deadline) {
    char c;
    const ssize_t n = read(fd, &c, 1);
    // The newline ends the number: the bytes "9", "9", "\n" give "99".
    if (n == 1 && c == '\n') return digits;
    if (n == 1) digits.push_back(c);
    // End of file means every write end is closed, that is, the child exited; this relies on the
    // parent having closed its own copy first.
    if (n == 0) return std::string();  // the server ended
    // EAGAIN while Xvfb has not written yet.
    if (n < 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::string();
}

// Reads four bytes at `at` as a big-endian word: 00 00 07 80 gives 1920. The caller keeps at + 4
// within the data.
uint32_t Big32(const std::string& data, size_t at) {
  const auto* b = reinterpret_cast<const unsigned char*>(data.data() + at);
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

// xwd's file: a header of big-endian words, a colour map, then the rows.
ScreenImage ParseXwd(const std::string& data) {
  ScreenImage image;
  // 100 bytes covers every header word read below, the last at offset 76.
  if (data.size() < 100) return image;
  const uint32_t headerSize = Big32(data, 0), width = Big32(data, 16), height = Big32(data, 20);
  const uint32_t byteOrder = Big32(data, 28), bitsPerPixel = Big32(data, 44), bytesPerLine = Big32(data, 48);
  const uint32_t colours = Big32(data, 76);
  // Each colour map entry takes 12 bytes; a 104-byte header with no colours puts the first row at
  // 104.
  const size_t start = headerSize + static_cast<size_t>(colours) * 12;
  // Only 32-bit pixels are read. Any other depth, or a file shorter than its rows, gives an image
  // of width 0 with no pixels.
  if (bitsPerPixel != 32 || data.size() < start + static_cast<size_t>(bytesPerLine) * height) return image;
  image.width = static_cast<int>(width), image.height = static_cast<int>(height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const unsigned char*>(data.data() + start + y * bytesPerLine + x * 4);
      // Byte order 0 is least significant byte first, so the word is assembled from p[0] upward;
      // otherwise it is read big-endian.
      const uint32_t v = byteOrder == 0 ? (uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0])
                                        : Big32(data, start + y * bytesPerLine + x * 4);
      // The top byte is masked off so pixels compare as 0x00RRGGBB whatever the server leaves
      // there.
      image.pixels.push_back(v & 0x00FFFFFFu);
    }
  return image;
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
  // Each tool is checked before any fork, so a missing one gives a reason and starts no server.
  for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
    if (!OnPath(tool)) {
      m_unavailable = std::string(tool) + " is not installed (scripts/deps.sh installs it)";
      return;
    }
  }
  int fds[2];
  if (pipe(fds) != 0) {
    m_unavailable = "no pipe for Xvfb";
    return;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  m_server = fork();
  if (m_server == 0) {
    close(fds[0]);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    // The pipe's write end, inherited across exec, is where Xvfb writes its display number.
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    // Reached only when execlp fails; exiting closes the write end, so the parent sees end of file
    // at once.
    _exit(127);
  }
  // Without this the parent's own write end would keep the pipe open and a dead server would look
  // like a slow one.
  close(fds[1]);
  // A failed fork (-1) skips the wait and leaves the display unavailable, and the destructor then
  // has nothing to end.
  const std::string number = m_server > 0 ? ReadDisplayNumber(fds[0], std::chrono::seconds(15)) : std::string();
  close(fds[0]);
  if (number.empty()) {
    m_unavailable = "Xvfb cannot start here";
    return;
  }
  m_name = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  if (m_server <= 0) return;
  kill(m_server, SIGTERM);
  waitpid(m_server, nullptr, 0);
}

std::string VirtualDisplay::Run(const std::string& command) const {
  std::string output;
  // Errors are discarded, so the output holds only the command's standard output, read until the
  // pipe ends.
  FILE* pipe = popen(("DISPLAY=" + m_name + " " + command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return output;
  std::array<char, 65536> buffer;
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), n);
  pclose(pipe);
  return output;
}

std::string VirtualDisplay::Xdotool(const std::string& args) const { return Run("xdotool " + args); }

unsigned long VirtualDisplay::WindowOf(pid_t pid, std::chrono::seconds wait) const {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string found = Xdotool("search --onlyvisible --pid " + std::to_string(pid));
    // stoul stops at the first newline, so with several matching windows the first one listed is
    // taken.
    if (!found.empty()) return std::stoul(found);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

std::string VirtualDisplay::Title(unsigned long window) const {
  // xdotool ends the name with a newline; it is stripped so titles compare exactly.
  std::string title = Xdotool("getwindowname " + std::to_string(window));
  while (!title.empty() && title.back() == '\n') title.pop_back();
  return title;
}

void VirtualDisplay::Click(unsigned long window, int x, int y) const {
  Xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " + std::to_string(y) +
          " click 1");
}

ScreenImage VirtualDisplay::Screenshot(unsigned long window) const {
  return ParseXwd(Run("xwd -silent -id " + std::to_string(window)));
}

bool VirtualDisplay::Close(unsigned long window) const {
  Display* display = XOpenDisplay(m_name.c_str());
  if (!display) return false;
  XEvent event{};
  // A WM_PROTOCOLS client message carrying WM_DELETE_WINDOW; format 32 because the data holds
  // longs.
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // XCloseDisplay flushes the queued event, so it has been sent when this returns.
  const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
  XCloseDisplay(display);
  return sent;
}

}  // namespace testing_support
