#include "LiveScreen.h"

#include "Desktop.h"
#include "ScreenDamage.h"

namespace winsim {

LiveScreen::LiveScreen()
    : m_width(Desktop().screenWidth),
      m_height(Desktop().screenHeight),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height)) {
  TrackScreenDamage(true);
}

LiveScreen::~LiveScreen() { TrackScreenDamage(false); }

bool LiveScreen::Refresh() {
  for (const RECT& area : TakeScreenDamage()) AddDamage(m_pending, area);
  if (m_pending.empty()) return true;
  std::unique_lock<std::mutex> lock(m_mutex, std::try_to_lock);
  if (!lock.owns_lock()) return false;
  for (const RECT& area : m_pending) {
    ComposeArea(m_pixels.data(), area);
    AddDamage(m_changed, area);
  }
  m_pending.clear();
  return true;
}

bool LiveScreen::TakeChanges(const ChangeReader& use) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_changed.empty()) return false;
  use(m_pixels.data(), m_changed);
  m_changed.clear();
  return true;
}

}  // namespace winsim
