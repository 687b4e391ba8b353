// Frames: each <iframe> and <frame> of a page loads after the page, as a
// document of its own that reports its navigations with its own object.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestContainer.h"
#include "desktop/Desktop.h"

namespace browser_test {

namespace {

using Frames = BrowserTest;

// The path of the game page that a server link leads to. It is compared as the portal resolves it.
constexpr char kGame[] = "/clientex/bin/index.php?uid=demo&server_id=s12&sign=7d1c0a";

// Builds a click script at the midpoint of elements 0 and 2 and of elements 1 and 3. For example,
// [10, 20, 110, 60] gives "click 60 40".
std::string ClickAt(const nlohmann::json& rect) {
  return "click " + std::to_string((rect[0].get<int>() + rect[2].get<int>()) / 2) + " " +
         std::to_string((rect[1].get<int>() + rect[3].get<int>()) / 2);
}

}  // namespace

TEST_F(Frames, EachFrameLoadsAfterItsPageAndReportsItselfWithItsOwnObject) {
  Host();
  Navigate(s_portal->Url("/quom/wd/frames.html"));
  Pump();
  // Three events arrive: the page first, then each frame in document order.
  ASSERT_EQ(m_sink.events.size(), 3u);
  EXPECT_EQ(m_sink.events[0].url, s_portal->Url("/quom/wd/frames.html"));
  // The top page is reported with the control's own dispatch object, and each frame with a
  // different object.
  EXPECT_EQ(m_sink.events[0].frame, m_control.dispatch);
  EXPECT_EQ(m_sink.events[1].url, s_portal->Url("/quom/wd/news.html"));
  EXPECT_EQ(m_sink.events[2].url, s_portal->Url("/quom/wd/index.html"));
  IDispatch* serverList = m_sink.events[2].frame;
  ASSERT_NE(serverList, nullptr);
  EXPECT_NE(m_sink.events[1].frame, m_control.dispatch);
  EXPECT_NE(serverList, m_control.dispatch);
  EXPECT_NE(serverList, m_sink.events[1].frame);
  EXPECT_EQ(m_sink.events[2].frameType, VT_DISPATCH);
  IDispatch* asked = nullptr;
  // QueryInterface for IDispatch returns the same pointer, so frames can be compared by pointer.
  // The Release balances the reference that QueryInterface added.
  ASSERT_EQ(serverList->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&asked)), S_OK);
  EXPECT_EQ(asked, serverList);
  asked->Release();

  nlohmann::json record = Record();
  EXPECT_EQ(record["url"], s_portal->Url("/quom/wd/frames.html"));
  // The page's own list holds only the page's navigation; the frames' navigations are recorded
  // elsewhere.
  EXPECT_EQ(record["navigations"].size(), 1u) << "a frame's navigation is the frame's own";
  ASSERT_EQ(record["frames"].size(), 2u);
  EXPECT_EQ(record["frames"][0]["title"], "最新公告");
  EXPECT_EQ(record["frames"][1]["url"], s_portal->Url("/quom/wd/index.html"));
  EXPECT_EQ(record["frames"][1]["title"], "Duskmere 服务器列表");

  // The frame's first server link, clicked where the control draws it.
  const nlohmann::json links = record["links"];
  // Frames are numbered from 1 in document order, so frame 2 is the server-list frame.
  auto game = std::find_if(links.begin(), links.end(), [](const nlohmann::json& l) { return l["frame"] == 2; });
  ASSERT_NE(game, links.end());
  EXPECT_EQ((*game)["url"], s_portal->Url(kGame));
  ASSERT_TRUE(winsim::RunScriptLine(ClickAt((*game)["rect"])));
  Pump();
  ASSERT_EQ(m_sink.events.size(), 4u);
  EXPECT_EQ(m_sink.events[3].url, s_portal->Url(kGame));
  // The frame keeps its object across its own navigation, and the event names it by that object.
  EXPECT_EQ(m_sink.events[3].frame, serverList) << "the frame navigated, named by its object";
  record = Record();
  EXPECT_EQ(record["url"], s_portal->Url("/quom/wd/frames.html"));
  // The frame's list keeps both of its navigations, in order.
  EXPECT_EQ(record["frames"][1]["navigations"],
            nlohmann::json::array({s_portal->Url("/quom/wd/index.html"), s_portal->Url(kGame)}));

  // A page follows a link in a frame, numbered in document order.
  ASSERT_TRUE(winsim::RunScriptLine("browse 132 1 index.html"));
  Pump();
  EXPECT_EQ(m_sink.events.back().url, s_portal->Url("/quom/wd/index.html"));
  EXPECT_EQ(m_sink.events.back().frame, m_sink.events[1].frame);
  // With two frames, asking for frame 3 makes the script line fail.
  EXPECT_FALSE(winsim::RunScriptLine("browse 132 3 index.html")) << "there is no third frame";
}

TEST_F(Frames, StoppingFromThePagesEventStopsItsFrames) {
  Host();
  // Calls DISPID 106 from inside every event, so it runs first during the page's own completion
  // event.
  m_sink.onEvent = [this] {
    Arguments none;
    EXPECT_EQ(Call(106, DISPATCH_METHOD, none), S_OK);
  };
  Navigate(s_portal->Url("/quom/wd/frames.html?stopped"));
  Pump();
  EXPECT_EQ(m_sink.events.size(), 1u);
  std::vector<std::string> requests = s_portal->Requests();
  // The portal never received a request for the first frame's page.
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "GET /quom/wd/news.html HTTP/1.1"), 0);
}

TEST_F(Frames, AFrameNeverShowsAPageItLiesInAndFramesWithinFramesEnd) {
  Host();
  // Each page frames both the next page and itself.
  Navigate(s_portal->Url("/nest?n=0"));
  Pump();
  // Each page frames the next and itself; itself is passed over.
  const nlohmann::json frames = Record()["frames"];
  // Nesting ends at n=8. Eight frames plus the page give nine events, because a frame showing its
  // own page is skipped.
  ASSERT_EQ(frames.size(), 8u);
  EXPECT_EQ(frames[0]["url"], s_portal->Url("/nest?n=1"));
  EXPECT_EQ(frames[7]["url"], s_portal->Url("/nest?n=8"));
  EXPECT_EQ(m_sink.events.size(), 9u);
}

}  // namespace browser_test
