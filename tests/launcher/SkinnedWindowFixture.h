// The game window with its skinned frame, played as a player plays it: the
// game entered on server 12, then the player's actions. Places on the
// caption are measured from the window's right edge, as the frame lays its
// buttons out.
#pragma once

#include <string>
#include <vector>

#include "BitmapFile.h"
#include "GameFixture.h"
#include "PngImage.h"

namespace skin {

using Rect = std::vector<int>;  // left, top, right, bottom

// On the default 1920 x 1040 work area: the window that entering the game
// zooms, and the 1280 x 800 window that the first unzoom gives back.
const Rect kZoomed{0, 0, 1920, 1040};
const Rect kFirstNormal{0, 0, 1280, 800};

// A caption button's place: the distance of its right edge from the
// window's right edge, its width, and the image that shows there while the
// window is normal and while it is zoomed.
struct Place {
  const char* name;
  int fromRight;
  int width;
  int normalImage;
  int zoomedImage;
};

const Place kClose{"Close", 4, 42, 159, 159};
const Place kMaxRestore{"MaximiseRestore", 46, 32, 161, 160};
const Place kMinimise{"Minimise", 78, 32, 162, 162};
const Place kHide{"Hide", 110, 32, 164, 164};
const Place kSettings{"Settings", 142, 43, 165, 165};
const Place kForum{"Forum", 185, 43, 166, 166};
const Place kPay{"Pay", 228, 43, 167, 167};
const Place kHome{"Home", 271, 43, 168, 168};
const Place kPlaces[] = {kClose, kMaxRestore, kMinimise, kHide, kSettings, kForum, kPay, kHome};

constexpr int kButtonTop = 4;
constexpr int kButtonBottom = 27;

inline void Append(std::vector<std::string>& actions, const std::vector<std::string>& more) {
  actions.insert(actions.end(), more.begin(), more.end());
}

inline std::string Point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// The middle of a button of a window at `window` on the screen.
inline std::string At(const Place& place, const Rect& window) {
  return Point(window[2] - place.fromRight - place.width / 2, window[1] + (kButtonTop + kButtonBottom) / 2);
}

// A point on the caption, clear of the icon and the buttons.
inline std::string OnCaption(const Rect& window) { return Point(window[0] + 600, window[1] + 16); }

// The taskbar button of the game window, the only one on the taskbar.
const std::string kTaskbarButton = Point(60, 1060);

inline testing_support::PngImage ButtonArt(int bitmap) {
  return testing_support::ReadBitmapFile(std::string(LORVANE_RESOURCES "/") + std::to_string(bitmap) + ".bmp");
}

// Which of the three frames of `bitmap` the screenshot shows at the place,
// or -1 when it shows none of them.
inline int ShownFrame(const testing_support::PngImage& shot, const Place& place, const Rect& window, int bitmap) {
  const testing_support::PngImage art = ButtonArt(bitmap);
  const int frameWidth = art.width() / 3;
  const int left = window[2] - place.fromRight - frameWidth;
  for (int frame = 0; frame < 3; ++frame) {
    if (shot.SameArea(left, window[1] + kButtonTop, left + frameWidth, window[1] + kButtonBottom, art,
                      frame * frameWidth, 0)) {
      return frame;
    }
  }
  return -1;
}

}  // namespace skin

class SkinnedWindowTest : public GameTest {
 protected:
  // Enters the game on the server, then plays the actions.
  testing_support::ProgramResult PlayInGame(const std::vector<std::string>& actions,
                                            const std::string& server = "s12") {
    testing_support::ProgramRun run;
    run.script = {"browse 132 " + GameUrl(server)};
    skin::Append(run.script, actions);
    return Play(run);
  }

  static nlohmann::json Dump(const testing_support::ProgramResult& r, const std::string& name) {
    return nlohmann::json::parse(testing_support::ReadText(r.out / (name + ".json")));
  }
  static skin::Rect RectOf(const nlohmann::json& dump) { return Main(dump)["rect"].get<skin::Rect>(); }
  static testing_support::PngImage Shot(const testing_support::ProgramResult& r, const std::string& name) {
    return testing_support::PngImage(r.out / (name + ".png"));
  }
  // The game browser, control 1001 of the game window, covers exactly the
  // window's client area.
  static void ExpectBrowserFillsTheClientArea(const nlohmann::json& dump, const std::string& when) {
    const nlohmann::json main = Main(dump);
    for (const auto& c : main["children"]) {
      if (c["id"] != 1001) continue;
      EXPECT_EQ(c["rect"], main["client"]) << when;
      EXPECT_EQ(c["visible"], true) << when;
      return;
    }
    ADD_FAILURE() << "no game browser " << when;
  }
};
