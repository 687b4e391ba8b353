#include "ScreenDamage.h"

#include <algorithm>
#include <map>

#include "Desktop.h"
#include "win32/Window.h"

namespace winsim {

namespace {

// Past this many areas one area around them all is cheaper to look after.
constexpr size_t kMostAreas = 32;

// What the compositor reads of a top-level window; a change of any of it
// changes what the window's area shows.
struct Placement {
  RECT rect{};
  bool shown = false;
  DWORD exStyle = 0;
  bool layeredUpdated = false;
  bool layeredAttributes = false;
  COLORREF layeredKey = 0;
  BYTE layeredAlpha = 0;
  DWORD layeredFlags = 0;
  const void* surface = nullptr;
  const void* layeredSurface = nullptr;

  bool LooksLike(const Placement& o) const {
    return EqualRect(&rect, &o.rect) && shown == o.shown && exStyle == o.exStyle &&
           layeredUpdated == o.layeredUpdated && layeredAttributes == o.layeredAttributes &&
           layeredKey == o.layeredKey && layeredAlpha == o.layeredAlpha && layeredFlags == o.layeredFlags &&
           surface == o.surface && layeredSurface == o.layeredSurface;
  }
};

using Placements = std::map<HWND, Placement>;

struct Tracker {
  bool on = false;
  std::vector<RECT> areas;
  Placements placements;
  std::vector<HWND> order;  // the shown windows, topmost first
};

Tracker& T() {
  static auto* tracker = new Tracker();
  return *tracker;
}

Placements CurrentPlacements() {
  Placements now;
  for (HWND h : TopLevelZOrder()) {
    const Window* w = FindWindowObject(h);
    if (!w) continue;
    now[h] = Placement{w->window, IsReallyVisible(w) && !w->minimized(), static_cast<DWORD>(w->exStyle & WS_EX_LAYERED),
                       w->layeredUpdated, w->layeredAttributes, w->layeredKey, w->layeredAlpha, w->layeredFlags,
                       w->surface.get(), w->layeredSurface.get()};
  }
  return now;
}

std::vector<HWND> ShownOrder(const Placements& placements) {
  std::vector<HWND> order;
  for (HWND h : TopLevelZOrder()) {
    auto it = placements.find(h);
    if (it != placements.end() && it->second.shown) order.push_back(h);
  }
  return order;
}

std::vector<HWND> Only(const std::vector<HWND>& order, const std::vector<HWND>& among) {
  std::vector<HWND> kept;
  for (HWND h : order)
    if (std::find(among.begin(), among.end(), h) != among.end()) kept.push_back(h);
  return kept;
}

void DamageShown(const Placement& p) {
  if (p.shown) AddDamage(T().areas, p.rect);
}

// Windows shown before and after whose order among each other changed
// damage their areas.
void DamageRestacked(const Placements& now, const std::vector<HWND>& order) {
  const std::vector<HWND> before = Only(T().order, order), after = Only(order, T().order);
  for (size_t i = 0; i < after.size(); ++i)
    if (before[i] != after[i]) DamageShown(now.at(after[i]));
}

// Windows that changed, came or went damage where they were and where they are.
void DamageMovedWindows() {
  Placements now = CurrentPlacements();
  for (const auto& [hwnd, was] : T().placements) {
    auto it = now.find(hwnd);
    if (it == now.end() || !was.LooksLike(it->second)) DamageShown(was);
  }
  for (const auto& [hwnd, is] : now) {
    auto it = T().placements.find(hwnd);
    if (it == T().placements.end() || !is.LooksLike(it->second)) DamageShown(is);
  }
  std::vector<HWND> order = ShownOrder(now);
  DamageRestacked(now, order);
  T().placements = std::move(now);
  T().order = std::move(order);
}

RECT Bounds(const RECT& a, const RECT& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

RECT ScreenRect() { return {0, 0, Desktop().screenWidth, Desktop().screenHeight}; }

}  // namespace

void AddDamage(std::vector<RECT>& areas, RECT area) {
  const RECT screen = ScreenRect();
  if (!IntersectRect(&area, &area, &screen)) return;
  // Overlapping areas become the one around both, until none overlaps.
  for (size_t i = 0; i < areas.size();) {
    RECT common;
    if (IntersectRect(&common, &areas[i], &area)) {
      area = Bounds(area, areas[i]);
      areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  areas.push_back(area);
  if (areas.size() > kMostAreas) {
    RECT all = areas.front();
    for (const RECT& r : areas) all = Bounds(all, r);
    areas = {all};
  }
}

void TrackScreenDamage(bool on) {
  Tracker& t = T();
  t.on = on;
  t.areas.clear();
  t.placements.clear();
  t.order.clear();
  if (!on) return;
  t.placements = CurrentPlacements();
  t.order = ShownOrder(t.placements);
  AddDamage(t.areas, ScreenRect());
}

void DamageScreen(const RECT& area) {
  if (T().on) AddDamage(T().areas, area);
}

std::vector<RECT> TakeScreenDamage() {
  if (!T().on) return {};
  DamageMovedWindows();
  std::vector<RECT> taken;
  taken.swap(T().areas);
  return taken;
}

}  // namespace winsim
