/*
 * Builds the portal's HTML pages and redirects for a request target. PageFor splits the target at
 * the first '?' into a path and a query, compares the path with the fixed paths below, and hands
 * the query to the page builders. Html and Redirect wrap a body and header lines into a Page,
 * Document and Link build the markup, and QueryValue and PercentDecoded read parameters. Any other
 * path gets a plain page that shows the escaped path and links back to the start page.
 */
#include "PortalPages.h"

#include <cctype>
#include <cstdlib>

namespace portal {

namespace {

constexpr char kStartPage[] = "/quom/wd/index.html";
constexpr char kNewsPage[] = "/quom/wd/news.html";
constexpr char kGamePath[] = "/clientex/bin/index.php";
// "?server_id=ID": a server link that the server answers with a redirect
// to that server's game page.
constexpr char kServerLink[] = "/quom/wd/go.php";
// The start page's news and server list, each in a frame.
constexpr char kFramesPage[] = "/quom/wd/frames.html";
// ".../redirect?to=ADDRESS", in any folder: a redirect to the address
// (percent-encoded in the query).
constexpr char kRedirect[] = "/redirect";
// "?n=N": a page that frames "?n=N+1", and itself.
constexpr char kNest[] = "/nest";
// A persistent cookie from the start page and the game pages, a session
// cookie from the start page.
constexpr char kLanguageCookie[] = "Set-Cookie: lang=zh-CN; Expires=Thu, 31 Dec 2099 23:59:59 GMT; Path=/";
constexpr char kVisitCookie[] = "Set-Cookie: visit=1; Path=/";
constexpr char kPlayerCookie[] = "Set-Cookie: player=demo; Max-Age=2592000; Path=/clientex";

struct Server {
  const char* id;  // the server_id value: one letter, then the number
  const char* name;
  const char* sign;
};

// A server's sign is what the start page's links and the go.php redirect send with that server_id;
// an unknown id gets the sign "none".
constexpr Server kServers[] = {
    {"s12", "双线12服 青岚", "7d1c0a"},
    {"s15", "双线15服 赤霄", "93ab51"},
    {"s3", "双线3服 玄武", "0f42e8"},
};

std::string Document(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head>\n<body>\n<h1>" +
         title + "</h1>\n" + body + "</body></html>\n";
}

std::string Link(const std::string& href, const std::string& text) {
  return "<p><a href=\"" + href + "\">" + text + "</a></p>\n";
}

std::string StartPage() {
  std::string body = "<!-- the server list -->\n";
  for (const Server& s : kServers) {
    // The '&' is written as &amp; because the link sits inside an HTML attribute.
    body += Link(std::string(kGamePath) + "?uid=demo&amp;server_id=" + s.id + "&amp;sign=" + s.sign, s.name);
  }
  body += Link(kNewsPage, "最新公告");
  return Document("Duskmere 服务器列表", body);
}

// The value of `key` in the query, up to the next "&".
std::string QueryValue(const std::string& query, const std::string& key) {
  size_t at = query.find(key + "=");
  while (at != std::string::npos && at != 0 && query[at - 1] != '&') at = query.find(key + "=", at + 1);
  if (at == std::string::npos) return "";
  size_t start = at + key.size() + 1;
  // When no '&' follows, find returns npos and substr takes the rest of the query; a missing key
  // yields an empty string.
  return query.substr(start, query.find('&', start) - start);
}

std::string SignOf(const std::string& id) {
  for (const Server& s : kServers) {
    if (id == s.id) return s.sign;
  }
  return "none";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a '%' followed by two hex digits is decoded, so "%3A" becomes ':'; any other '%' is
    // kept as written.
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

Page Html(std::string body, std::vector<std::string> headers = {}) {
  return {200, std::move(body), std::move(headers)};
}

Page Redirect(const std::string& location) { return {302, "", {"Location: " + location}}; }

Page NestPage(const std::string& query) {
  // atoi turns a missing or non-numeric n into 0; each page frames the next number and itself, so
  // the frames nest without end.
  const int n = std::atoi(QueryValue(query, "n").c_str());
  const std::string next = "nest?n=" + std::to_string(n + 1);
  return Html(Document("Nest " + std::to_string(n), "<iframe src=\"" + next + "\"></iframe>\n<iframe src=\"nest?n=" +
                                                        std::to_string(n) + "\"></iframe>\n"));
}

std::string GamePage(const std::string& query) {
  std::string id = QueryValue(query, "server_id");
  std::string number;
  // Only the digits of the server id are kept, so s12 gives 12; an id with no digits gives '?'.
  for (char c : id) {
    if (std::isdigit(static_cast<unsigned char>(c))) number.push_back(c);
  }
  if (number.empty()) number.push_back('?');
  return Document("Duskmere 双线" + number + "服",
                  "<p>游戏加载中</p>\n" + Link("/quom", "官网") + Link("pay.php", "充值"));
}

std::string PlainPage(const std::string& path) {
  return Document("Fenlow " + path, Link(kStartPage, "服务器列表"));
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else if (c == '"') out += "&quot;";
    else out.push_back(c);
  }
  return out;
}

}  // namespace

Page PageFor(const std::string& target) {
  const size_t question = target.find('?');
  const std::string path = target.substr(0, question);
  const std::string query = question == std::string::npos ? "" : target.substr(question + 1);
  if (path == kStartPage) return Html(StartPage(), {kLanguageCookie, kVisitCookie});
  if (path == kNewsPage) return Html(Document("最新公告", "<p>新服开启</p>\n" + Link(kStartPage, "返回")));
  if (path == kGamePath) return Html(GamePage(query), {kPlayerCookie});
  if (path == kServerLink) {
    const std::string id = QueryValue(query, "server_id");
    // Resolved against /quom/wd/go.php, the relative Location climbs to the root and lands on the
    // game path; the id is passed on as received.
    return Redirect("../../clientex/bin/index.php?uid=demo&server_id=" + id + "&sign=" + SignOf(id));
  }
  if (path == kFramesPage) {
    return Html(
        Document("Duskmere 微端", "<iframe src=\"news.html\"></iframe>\n<iframe src=\"index.html\"></iframe>\n"));
  }
  if (path.ends_with(kRedirect)) return Redirect(PercentDecoded(QueryValue(query, "to")));
  if (path == kNest) return NestPage(query);
  // The path comes straight from the request, so it is escaped before it goes into the page.
  return Html(PlainPage(Escaped(path)));
}

}  // namespace portal
