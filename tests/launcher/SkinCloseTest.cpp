// The caption's close button asks first: the confirmation dialog over the
// game window, which takes no input while it is open.
#include <gtest/gtest.h>

#include "SkinnedWindowFixture.h"

using namespace skin;

namespace {

// Checks the confirmation that the close button raises over the zoomed game window, the answers to
// it, and the system's own close paths. Each run is one PlayInGame script. Confirmation finds the
// dialog in a dump by its template, Asking also requires it to be shown, and ControlCentre gives a
// click point on one of its controls. The disabled bit of the main window's style shows whether
// the game takes input.
constexpr unsigned kDisabled = 0x08000000;  // WS_DISABLED

nlohmann::json Confirmation(const nlohmann::json& dump) {
  auto dialogs = testing_support::WindowsWithTemplate(dump, 167);
  // Takes the first window built from template 167 and gives null when there is none, so callers
  // can test is_null.
  return dialogs.empty() ? nlohmann::json(nullptr) : dialogs[0];
}

bool Asking(const nlohmann::json& dump) {
  const auto dialog = Confirmation(dump);
  // A dialog that exists but is hidden does not count as asking.
  return !dialog.is_null() && dialog["visible"] == true;
}

// The middle of a control of the open confirmation dialog.
std::string ControlCentre(const nlohmann::json& dump, int id) {
  const auto dialog = Confirmation(dump);
  for (const auto& c : dialog["children"]) {
    if (c["id"] != id) continue;
    const Rect r = c["rect"].get<Rect>();
    // Integer halves of the rectangle: {850, 540, 937, 573} gives (893, 556).
    return Point((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
  }
  // An empty string matches neither kOk nor kCancel, so a missing control fails the comparison.
  return "";
}

// Where the dialog's buttons stand when it opens over the zoomed window.
const std::string kOk = Point(893, 556);
const std::string kCancel = Point(1035, 556);

struct AnswerCase {
  const char* name;
  std::string answer;  // the script line that answers the dialog
  bool closes;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class CloseConfirmation : public SkinnedWindowTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(CloseConfirmation, EndsTheGameOnlyWhenConfirmed) {
  auto result = PlayInGame({"click " + At(kClose, kZoomed), "dump asking", GetParam().answer, "dump answered"});
  const auto asking = Dump(result, "asking");
  const auto dialog = Confirmation(asking);
  // ASSERT, since the checks below read the dialog.
  ASSERT_TRUE(Asking(asking)) << "the close button asks first";
  EXPECT_EQ(dialog["owner"], Main(asking)["handle"]);
  EXPECT_EQ(ControlCentre(asking, 1), kOk);
  EXPECT_EQ(ControlCentre(asking, 2), kCancel);
  if (GetParam().closes) {
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(Main(result.final)["destroyed"], true);
    return;
  }
  EXPECT_EQ(result.exitCode, 3) << "the game still runs when the script ends";
  const auto answered = Dump(result, "answered");
  EXPECT_FALSE(Asking(answered));
  EXPECT_EQ(Main(answered)["visible"], true);
  // Once the dialog is declined, the main window's disabled bit is cleared again.
  EXPECT_EQ(Main(answered)["style"].get<unsigned>() & kDisabled, 0u);
  EXPECT_EQ(RectOf(answered), kZoomed);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseConfirmation,
                         ::testing::Values(AnswerCase{"EnterConfirms", "key ENTER", true},
                                           AnswerCase{"OkConfirms", "click " + kOk, true},
                                           AnswerCase{"EscapeDeclines", "key ESC", false},
                                           AnswerCase{"CancelDeclines", "click " + kCancel, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Close from the window menu and Alt+F4 are the system's close: they do not ask.
TEST_F(SkinnedWindowTest, TheSystemsCloseEndsTheGameWithoutAsking) {
  for (const std::vector<std::string>& close :
       {std::vector<std::string>{"rclick " + OnCaption(kZoomed), "menu #61536"}, {"key ALT+F4"}}) {
    // Each close runs in its own session and must end it with exit code 0 and no confirmation
    // window ever made.
    auto result = PlayInGame(close);
    EXPECT_EQ(result.exitCode, 0) << close[0];
    EXPECT_TRUE(testing_support::WindowsWithTemplate(result.final, 167).empty()) << close[0];
  }
}

TEST_F(SkinnedWindowTest, TheGameTakesNoInputWhileTheConfirmationIsOpen) {
  const std::string minimise = "click " + At(kMinimise, kZoomed);
  auto result =
      PlayInGame({"click " + At(kClose, kZoomed), "dump asking", minimise, "click " + At(kHide, kZoomed),
                  "dblclick " + OnCaption(kZoomed), "dump still-asking", "key ESC", minimise, "dump minimised"});
  const auto asking = Dump(result, "asking");
  // The main window is disabled while the dialog is open.
  EXPECT_NE(Main(asking)["style"].get<unsigned>() & kDisabled, 0u);

  const auto still = Dump(result, "still-asking");
  EXPECT_TRUE(Asking(still));
  // None of the tried commands took effect: the window is not minimised or hidden, is still
  // zoomed, and has nothing in the tray.
  EXPECT_EQ(Main(still)["minimized"], false);
  EXPECT_EQ(Main(still)["visible"], true);
  EXPECT_EQ(RectOf(still), kZoomed);
  EXPECT_TRUE(still["tray"].empty());

  // Declined, the game takes input again.
  EXPECT_EQ(Main(Dump(result, "minimised"))["minimized"], true);
}

}  // namespace
