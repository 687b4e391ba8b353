// The live window on the machine's display (SDL2). It runs on a thread of
// its own, which owns everything of SDL's: the window, the renderer, the
// texture and the event loop. The program's thread only hands it requests
// (a new frame, a title, an icon, a pointer to move) and never waits for it;
// the person's input goes from it into the raw input queue.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "win32/WinDef.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace winsim {

class DisplayInput;
class LiveScreen;

struct WindowIcon {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // straight alpha, top row first
};

class DisplayWindow {
 public:
  enum class State { Starting, Open, Failed, Stopped };

  explicit DisplayWindow(LiveScreen& screen);
  ~DisplayWindow();
  DisplayWindow(const DisplayWindow&) = delete;
  DisplayWindow& operator=(const DisplayWindow&) = delete;

  // Starts the thread and waits until the window is open or cannot open.
  State Start();
  // Closes the window and ends the thread.
  void Stop();
  // Why the window could not open.
  std::string Failure() const;
  // Whether the person closed the window since the last call.
  bool TakeCloseRequest() { return m_closeRequested.exchange(false); }

  // Requests from the program's thread; none of them waits.
  void ShowFrame();
  void SetTitle(const std::string& utf8);
  void SetIcon(WindowIcon icon);
  void MovePointer(POINT screen);

 private:
  struct Requests {
    std::string title;
    bool titleChanged = false;
    WindowIcon icon;
    bool iconChanged = false;
    POINT pointer{};
    bool pointerMoved = false;
  };

  void Run();
  bool Open();
  void Close();
  void Wake();
  void SetState(State state);
  void HandleEvent(const SDL_Event& event);
  void ApplyRequests();
  void Present(bool whole);

  LiveScreen& m_screen;
  std::thread m_thread;
  mutable std::mutex m_mutex;  // guards the state, the failure and the requests
  std::condition_variable m_stateChanged;
  State m_state = State::Stopped;
  std::string m_failure;
  Requests m_requests;
  std::atomic<bool> m_closeRequested{false};
  std::atomic<bool> m_wakePending{false};
  std::atomic<bool> m_stopping{false};
  uint32_t m_wakeEvent = 0;

  // The SDL thread's own.
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Texture* m_texture = nullptr;
  std::unique_ptr<DisplayInput> m_input;
  bool m_hasFrame = false;  // the texture holds a whole screen
};

}  // namespace winsim
