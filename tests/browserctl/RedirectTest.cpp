// A page the server redirects: the control reports and shows the address the
// page came from, resolves the page's links against it, and keeps fragments.
#include <gtest/gtest.h>

#include "TestContainer.h"
#include "desktop/Desktop.h"

namespace browser_test {

namespace {

using Redirects = BrowserTest;

struct RedirectCase {
  const char* requested;
  const char* arrived;
};

const RedirectCase kCases[] = {
    // A server link answered with a redirect relative to the link.
    {"/quom/wd/go.php?server_id=s15", "/clientex/bin/index.php?uid=demo&server_id=s15&sign=93ab51"},
    // The redirect names no fragment: the one asked for stays.
    {"/quom/wd/go.php?server_id=s3#play", "/clientex/bin/index.php?uid=demo&server_id=s3&sign=0f42e8#play"},
    // A relative redirect from a page in a folder.
    {"/quom/wd/redirect?to=news.html", "/quom/wd/news.html"},
    // The redirect's own fragment.
    {"/redirect?to=%2Fquom%2Fwd%2Fnews.html%23latest", "/quom/wd/news.html#latest"},
    // A redirect to a redirect.
    {"/redirect?to=%2Fredirect%3Fto%3D%252Fquom%252Fwd%252Findex.html", "/quom/wd/index.html"},
    // No redirect: the address as asked, fragment and all.
    {"/quom/wd/news.html#top", "/quom/wd/news.html#top"},
};

}  // namespace

TEST_F(Redirects, NavigateComplete2AndTheRecordCarryTheAddressAfterTheRedirects) {
  Host();
  for (const RedirectCase& c : kCases) {
    const size_t before = m_sink.events.size();
    Navigate(s_portal->Url(c.requested));
    Pump();
    ASSERT_EQ(m_sink.events.size(), before + 1) << c.requested;
    EXPECT_EQ(m_sink.events.back().url, s_portal->Url(c.arrived)) << c.requested;
    EXPECT_EQ(m_sink.events.back().frame, m_control.dispatch) << c.requested;
    EXPECT_EQ(Record()["url"], s_portal->Url(c.arrived)) << c.requested;
    EXPECT_EQ(Record()["navigations"].back(), s_portal->Url(c.arrived)) << c.requested;
  }
}

TEST_F(Redirects, LinksResolveAgainstTheAddressThePageCameFrom) {
  Host();
  Navigate(s_portal->Url("/quom/wd/go.php?server_id=s12"));
  Pump();
  const nlohmann::json links = Record()["links"];
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[1]["text"], "充值");
  EXPECT_EQ(links[1]["url"], s_portal->Url("/clientex/bin/pay.php"));
  // A link to a place on a page keeps its fragment.
  ASSERT_TRUE(winsim::RunScriptLine("browse 132 pay.php#top"));
  Pump();
  EXPECT_EQ(m_sink.events.back().url, s_portal->Url("/clientex/bin/pay.php#top"));
}

}  // namespace browser_test
