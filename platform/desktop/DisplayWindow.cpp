/*
 * Runs the live window on its own thread: Start launches Run, which opens SDL and reports Open or
 * Failed through SetState, then handles SDL events until Stop sets m_stopping and wakes it. Calls
 * from the program's thread (SetTitle, SetIcon, MovePointer, ShowFrame) store requests under
 * m_mutex and push one custom wake event; the SDL thread takes them in ApplyRequests and then
 * presents the screen's changed areas. Other SDL events go to DisplayInput, which queues raw
 * input, and a quit sets the close request and wakes input waiters. Close runs on both ways out of
 * Run, before the final state is set.
 */
#include "DisplayWindow.h"

#include <SDL.h>

#include <algorithm>

#include "DisplayInput.h"
#include "InputQueue.h"
#include "LiveScreen.h"

namespace winsim {

namespace {

// The window's size: the virtual screen's, scaled down to fit the usable
// part of the machine's display, keeping the aspect ratio.
SDL_Rect WindowSize(int width, int height) {
  SDL_Rect usable{0, 0, width, height};
  // When the display's usable bounds cannot be read, the window gets the full screen size.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {0, 0, width, height};
  // Example: a 1920x1080 screen on 1280x984 usable gives min(1, 0.667, 0.911), so the window is
  // 1280x720; the scale never exceeds 1, so the window never grows.
  const double scale = std::min({1.0, static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height});
  return {0, 0, std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

}  // namespace

DisplayWindow::DisplayWindow(LiveScreen& screen) : m_screen(screen) {}

DisplayWindow::~DisplayWindow() { Stop(); }

DisplayWindow::State DisplayWindow::Start() {
  std::unique_lock<std::mutex> lock(m_mutex);
  // A second call returns the state as it stands instead of starting another thread.
  if (m_state != State::Stopped) return m_state;
  m_state = State::Starting;
  m_thread = std::thread([this] { Run(); });
  // The wait releases the lock so Run's SetState can take it; the predicate covers spurious
  // wake-ups.
  m_stateChanged.wait(lock, [this] { return m_state != State::Starting; });
  return m_state;
}

void DisplayWindow::Stop() {
  if (!m_thread.joinable()) return;
  // The flag is set before the wake, so the loop sees it after handling the wake event.
  m_stopping = true;
  Wake();
  m_thread.join();
}

std::string DisplayWindow::Failure() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_failure;
}

void DisplayWindow::SetState(State state) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_state = state;
  m_stateChanged.notify_all();
}

// One wake-up event waits in SDL's queue at most; it makes the thread look
// at the frame and the requests.
void DisplayWindow::Wake() {
  // Does nothing before Open has registered the event type; exchange lets only the first caller
  // push an event.
  if (m_wakeEvent == 0 || m_wakePending.exchange(true)) return;
  SDL_Event event{};
  event.type = m_wakeEvent;
  // A failed push clears the flag, so a later Wake can try again.
  if (SDL_PushEvent(&event) != 1) m_wakePending = false;
}

void DisplayWindow::ShowFrame() { Wake(); }

void DisplayWindow::SetTitle(const std::string& utf8) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.title = utf8;
    m_requests.titleChanged = true;
  }
  Wake();
}

void DisplayWindow::SetIcon(WindowIcon icon) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.icon = std::move(icon);
    m_requests.iconChanged = true;
  }
  Wake();
}

void DisplayWindow::MovePointer(POINT screen) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.pointer = screen;
    m_requests.pointerMoved = true;
  }
  Wake();
}

bool DisplayWindow::Open() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  // A click that brings the window forward also reaches the desktop, as
  // the desktop's own first click would.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const int width = m_screen.Width(), height = m_screen.Height();
  const SDL_Rect size = WindowSize(width, height);
  m_window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!m_window) return false;
  m_renderer = SDL_CreateRenderer(m_window, -1, 0);
  if (!m_renderer) return false;
  // SDL scales the screen to the window and the pointer's coordinates back.
  SDL_RenderSetLogicalSize(m_renderer, width, height);
  m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!m_texture) return false;
  m_wakeEvent = SDL_RegisterEvents(1);
  // SDL_RegisterEvents returns (Uint32)-1 when no event numbers are left.
  if (m_wakeEvent == static_cast<uint32_t>(-1)) return false;
  m_input = std::make_unique<DisplayInput>(width, height);
  SDL_ShowWindow(m_window);
  return true;
}

void DisplayWindow::Close() {
  m_input.reset();
  if (m_texture) SDL_DestroyTexture(m_texture);
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_window) SDL_DestroyWindow(m_window);
  // The pointers are nulled so a second Close does not destroy anything twice.
  m_texture = nullptr, m_renderer = nullptr, m_window = nullptr;
  SDL_Quit();
}

void DisplayWindow::Run() {
  if (!Open()) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_failure = SDL_GetError();
    }
    // Frees whatever part of Open succeeded before the failure.
    Close();
    SetState(State::Failed);
    return;
  }
  SetState(State::Open);
  Present(true);
  SDL_Event event;
  while (!m_stopping && SDL_WaitEvent(&event)) HandleEvent(event);
  Close();
  SetState(State::Stopped);
}

void DisplayWindow::HandleEvent(const SDL_Event& event) {
  if (event.type == m_wakeEvent) {
    // Cleared before the requests are taken, so a request arriving meanwhile pushes a fresh wake
    // event.
    m_wakePending = false;
    ApplyRequests();
    Present(false);
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      m_closeRequested = true;
      WakeInputWaiters();
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Present(true);
      break;
    default: break;
  }
  // Window events also reach Translate, which releases held keys on focus loss.
  m_input->Translate(event);
}

void DisplayWindow::ApplyRequests() {
  Requests r;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The requests are moved out under the lock, so the SDL calls below run without holding it.
    r = std::move(m_requests);
    m_requests = Requests{};
  }
  if (r.titleChanged) SDL_SetWindowTitle(m_window, r.title.c_str());
  if (r.iconChanged && !r.icon.argb.empty()) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(r.icon.argb.data(), r.icon.width, r.icon.height, 32,
                                                           r.icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon) {
      SDL_SetWindowIcon(m_window, icon);
      SDL_FreeSurface(icon);
    }
  }
  // A pointer move is dropped while the pointer is outside the window.
  if (r.pointerMoved && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MOUSE_FOCUS)) {
    int x = 0, y = 0;
    // Aiming at the pixel's centre (+0.5) makes SDL's scaling map back to the same screen pixel.
    SDL_RenderLogicalToWindow(m_renderer, static_cast<float>(r.pointer.x) + 0.5f, static_cast<float>(r.pointer.y) + 0.5f,
                              &x, &y);
    // Told before the warp, so the motion the warp reports is matched to the placed point.
    m_input->PointerPlaced(r.pointer);
    SDL_WarpMouseInWindow(m_window, x, y);
  }
}

// Only the changed areas go into the texture; the window shows the texture
// whole, scaled.
void DisplayWindow::Present(bool whole) {
  const int width = m_screen.Width();
  const bool changed = m_screen.TakeChanges([&](const uint32_t* pixels, const std::vector<RECT>& areas) {
    for (const RECT& a : areas) {
      const SDL_Rect r{a.left, a.top, a.right - a.left, a.bottom - a.top};
      // The source starts at row a.top times the width plus a.left; the pitch is the screen's row
      // in bytes.
      SDL_UpdateTexture(m_texture, &r, pixels + static_cast<size_t>(a.top) * static_cast<size_t>(width) + a.left,
                        width * 4);
    }
  });
  // Nothing changed and no whole redraw was asked for, so the window keeps its picture.
  if (!changed && !whole) return;
  m_hasFrame = m_hasFrame || changed;
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_renderer);
  // Until some change has filled the texture, the window shows plain black.
  if (m_hasFrame) SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
  SDL_RenderPresent(m_renderer);
}

}  // namespace winsim
