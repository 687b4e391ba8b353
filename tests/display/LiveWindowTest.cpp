// The launcher played by hand at the live window: the real program on a
// virtual X display, driven by the real X pointer and keyboard (xdotool),
// looked at through X screenshots (xwd) that must show what the compositor
// composes. Where Xvfb cannot start, the tests skip and say why.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "PngImage.h"
#include "PortalProcess.h"
#include "ProgramRun.h"
#include "VirtualDisplay.h"

using namespace testing_support;

namespace {

constexpr auto kPatience = std::chrono::seconds(30);
const char kGameTitle[] = "Fenlow 《Duskmere》 双线12服";
constexpr int kForumLink = 1010;

struct Point {
  int x, y;
};

Point Centre(const nlohmann::json& rect) {
  return {(rect[0].get<int>() + rect[2].get<int>()) / 2, (rect[1].get<int>() + rect[3].get<int>()) / 2};
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
  try {
    return nlohmann::json::parse(ReadText(file));
  } catch (const nlohmann::json::exception&) {
    return nullptr;  // not there yet, or still being written
  }
}

bool Eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

const nlohmann::json* WithTemplate(const nlohmann::json& dump, int templateId) {
  for (const auto& w : dump.at("windows"))
    if (w.at("template").is_number() && w.at("template").get<int>() == templateId) return &w;
  return nullptr;
}

Point PanelControl(const nlohmann::json& dump, int id) {
  for (const auto& c : WithTemplate(dump, 132)->at("children"))
    if (c.at("id") == id) return Centre(c.at("rect"));
  return {0, 0};
}

// The largest difference of a colour channel between the X screen's pixel
// and the compositor's, the compositor's screenshot scaled down by `scale`
// (its pixels averaged in squares) where the window is smaller.
struct Difference {
  int largest = 0;
  double share = 0;  // of pixels off by more than `tolerance`
};

Difference Compare(const ScreenImage& x, const PngImage& shot, int scale, int tolerance) {
  Difference d;
  long off = 0;
  for (int y = 0; y < x.height; ++y)
    for (int col = 0; col < x.width; ++col) {
      const uint32_t real = x.pixels[static_cast<size_t>(y) * static_cast<size_t>(x.width) + static_cast<size_t>(col)];
      int worst = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        int sum = 0;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) sum += static_cast<int>((shot.At(col * scale + dx, y * scale + dy) >> shift) & 0xFF);
        worst = std::max(worst, std::abs(sum / (scale * scale) - static_cast<int>((real >> shift) & 0xFF)));
      }
      d.largest = std::max(d.largest, worst);
      if (worst > tolerance) ++off;
    }
  d.share = x.pixels.empty() ? 1.0 : static_cast<double>(off) / static_cast<double>(x.pixels.size());
  return d;
}

class LiveWindowTest : public ::testing::Test {
 protected:
  // Starts the launcher in the live window on a display of this size; its
  // script only dumps the start, then the person's input follows.
  void Launch(int width, int height) {
    m_display = std::make_unique<VirtualDisplay>(width, height);
    if (!m_display->Unavailable().empty()) GTEST_SKIP() << "No virtual X display: " << m_display->Unavailable();
    InstallProgram(m_dir.path());
    std::filesystem::create_directories(m_dir / "bin");
    WriteText(m_dir / "bin" / "xdg-open", "#!/bin/sh\necho \"$@\" >> \"" + (m_dir / "opened.log").string() + "\"\n");
    std::filesystem::permissions(m_dir / "bin" / "xdg-open", std::filesystem::perms::owner_all);
    m_run.dir = m_dir.path();
    m_run.script = {"dump start"};
    m_run.env = {{"DISPLAY", m_display->Name()},
                 {"WINSIM_DISPLAY", "window"},
                 {"WINSIM_HOSTS", std::string(LORVANE_PORTAL_HOST) + "=127.0.0.1," + LORVANE_FORUM_HOST + "=127.0.0.1"},
                 {"WINSIM_HTTP_PORT", std::to_string(m_portal.Port())},
                 {"PATH", (m_dir / "bin").string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")}};
    m_pid = Start(m_run);
    m_window = m_display->WindowOf(m_pid, kPatience);
    ASSERT_NE(m_window, 0u) << "the live window did not show";
    ASSERT_TRUE(Eventually([&] { return !ReadJson(m_dir / "out" / "start.json").is_null(); }));
    m_start = ReadJson(m_dir / "out" / "start.json");
  }

  void TearDown() override {
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    try {
      Finish(m_pid, m_run, 10);
    } catch (const std::exception&) {
    }
  }

  // Clicks the real pointer on a point of the virtual screen.
  void ClickAt(Point screen, int scale = 1) { m_display->Click(m_window, screen.x / scale, screen.y / scale); }

  // The screen and the desktop's state of the moment, as the program writes
  // them when asked (live-N.png, live-N.json).
  nlohmann::json Snapshot() {
    const std::string name = "live-" + std::to_string(++m_snapshots);
    kill(m_pid, SIGUSR1);
    nlohmann::json dump;
    Eventually([&] { return !(dump = ReadJson(m_dir / "out" / (name + ".json"))).is_null(); });
    m_shot = m_dir / "out" / (name + ".png");
    return dump;
  }

  // The X screen's window shows the compositor's screen of the same moment.
  // The window shows a frame shortly after the program composes it, so a
  // few tries are allowed.
  Difference ScreenMatches(int scale, int tolerance, double share) {
    Difference d;
    Eventually([&] {
      const ScreenImage real = m_display->Screenshot(m_window);
      Snapshot();
      d = Compare(real, PngImage(m_shot), scale, tolerance);
      return d.share <= share;
    });
    return d;
  }

  PortalProcess m_portal;
  ScratchDir m_dir;
  std::unique_ptr<VirtualDisplay> m_display;
  ProgramRun m_run;
  pid_t m_pid = -1;
  unsigned long m_window = 0;
  nlohmann::json m_start;
  int m_snapshots = 0;
  std::filesystem::path m_shot;
};

TEST_F(LiveWindowTest, APlayerAtTheWindowPicksAServerHidesTheGameAndLogsOff) {
  Launch(1920, 1080);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_EQ(m_display->Xdotool("getwindowgeometry " + std::to_string(m_window)).find("Geometry: 1920x1080") !=
                std::string::npos,
            true)
      << "the window is the screen's size where the display has room";

  // A link of the panel opens the person's own browser.
  ClickAt(PanelControl(m_start, kForumLink));
  EXPECT_TRUE(Eventually([&] { return ReadText(m_dir / "opened.log").find(LORVANE_FORUM_HOST) != std::string::npos; }))
      << "xdg-open was not asked to open the forum";

  // The real pointer clicks the first server of the start page.
  const nlohmann::json* start = nullptr;
  for (const auto& b : m_start.at("browsers"))
    if (b.at("dialog") == 132) start = &b;
  ASSERT_NE(start, nullptr);
  ASSERT_FALSE(start->at("links").empty());
  ClickAt(Centre(start->at("links")[0].at("rect")));
  ASSERT_TRUE(Eventually([&] { return m_display->Title(m_window) == kGameTitle; }))
      << "the window's title is " << m_display->Title(m_window);

  // The boss key hides the game in the tray.
  m_display->Xdotool("key F11");
  nlohmann::json tray;
  ASSERT_TRUE(Eventually([&] {
    tray = Snapshot();
    return tray.at("tray").size() == 1 && !WithTemplate(tray, 102)->at("visible").get<bool>();
  })) << tray.dump(1);
  EXPECT_EQ(tray.at("tray")[0].at("id"), 128);

  const Difference d = ScreenMatches(1, 0, 0.0);
  EXPECT_EQ(d.largest, 0) << "the X screen differs from the compositor's screenshot " << m_shot;

  // Closing the window ends the program, as logging off would.
  ASSERT_TRUE(m_display->Close(m_window));
  const ProgramResult result = Finish(m_pid, m_run, 30);
  m_pid = -1;
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.final.value("exit", -1), 0);
}

TEST_F(LiveWindowTest, OnASmallerDisplayTheScreenIsScaledDownAndThePointerScaledBack) {
  Launch(960, 540);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_NE(m_display->Xdotool("getwindowgeometry " + std::to_string(m_window)).find("Geometry: 960x540"),
            std::string::npos);
  const nlohmann::json* start = nullptr;
  for (const auto& b : m_start.at("browsers"))
    if (b.at("dialog") == 132) start = &b;
  ASSERT_NE(start, nullptr);
  ClickAt(Centre(start->at("links")[0].at("rect")), 2);
  ASSERT_TRUE(Eventually([&] { return m_display->Title(m_window) == kGameTitle; }))
      << "the window's title is " << m_display->Title(m_window);

  // Scaling filters the pixels; edges may differ a little from an average.
  const Difference d = ScreenMatches(2, 24, 0.01);
  EXPECT_LE(d.share, 0.01) << "largest difference " << d.largest << ", screenshot " << m_shot;
}

}  // namespace
