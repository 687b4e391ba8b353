/*
 * Turns one Set-Cookie header into a cookie and, when it carries an expiry, records it in the URL
 * cache. StoreCookie drives the work: ParseSetCookie splits the header at semicolons and lets
 * ApplyAttribute set expiry, domain and path. HostAndPath takes the responding address apart, so a
 * missing Domain or Path can be filled in and a foreign Domain refused. Keep then rewrites the
 * cache entry inside UpdateUrlCache. ParseCookieDate cuts a date into tokens, and ReadDateToken
 * sorts each token into DateFields.
 */
#include "Cookies.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "UrlCacheStore.h"
#include "WinInet.h"

namespace winsim {

namespace {

// An empty domain or path means the header gave none, and StoreCookie fills it from the request
// before Keep runs. A domain is held in lower case without a leading dot.
struct Cookie {
  std::string name;
  std::string value;
  std::optional<int64_t> expires;  // none: a session cookie
  std::string domain;
  std::string path;
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Trim(const std::string& text) {
  const char* blanks = " \t";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool HasControl(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

std::string UserName() {
  if (const passwd* user = getpwuid(getuid()); user && user->pw_name && *user->pw_name) return user->pw_name;
  if (const char* name = std::getenv("USER"); name && *name) return name;
  return "user";
}

// The host (lower case) and the path of an http address.
bool HostAndPath(const std::string& url, std::string& host, std::string& path) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  const size_t authorityStart = scheme + 3;
  const size_t authorityEnd = std::min(url.find_first_of("/?#", authorityStart), url.size());
  std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);
  authority = authority.substr(authority.rfind('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
  host = Lower(authority.substr(0, authority.find(':')));
  const size_t pathEnd = std::min(url.find_first_of("?#", authorityEnd), url.size());
  path = url.substr(authorityEnd, pathEnd - authorityEnd);
  return !host.empty();
}

// The folder of the request's path, the path a cookie gets without one.
std::string DefaultPath(const std::string& requestPath) {
  const size_t lastSlash = requestPath.rfind('/');
  // "/a/b" gives "/a". "/a", "" or a path not starting with '/' give "/".
  if (requestPath.empty() || requestPath[0] != '/' || lastSlash == 0) return "/";
  return requestPath.substr(0, lastSlash);
}

bool DomainMatches(const std::string& host, const std::string& domain) {
  if (host == domain) return true;
  return host.size() > domain.size() && host.ends_with("." + domain);
}

void ApplyAttribute(Cookie& cookie, const std::string& name, const std::string& value,
                    std::optional<int64_t>& maxAgeExpiry) {
  if (name == "expires") {
    if (auto date = ParseCookieDate(value)) cookie.expires = date;
  } else if (name == "max-age") {
    char* end = nullptr;
    const long long seconds = std::strtoll(value.c_str(), &end, 10);
    // Only a whole integer counts. "3600" gives now plus an hour, while "10s" or an empty value is
    // ignored. Zero or less gives 0, which Keep treats as already expired.
    if (!value.empty() && !*end) maxAgeExpiry = seconds <= 0 ? 0 : std::time(nullptr) + seconds;
  } else if (name == "domain" && !value.empty()) {
    cookie.domain = Lower(value[0] == '.' ? value.substr(1) : value);
  } else if (name == "path" && !value.empty() && value[0] == '/') {
    cookie.path = value;
  }
}

// Set-Cookie: NAME=VALUE; Attribute=value; ...
std::optional<Cookie> ParseSetCookie(const std::string& header) {
  std::vector<std::string> parts;
  // Looping while start <= size yields one part even for an empty header, so parts[0] always
  // exists. A trailing ';' yields an empty last part, which sets nothing.
  for (size_t start = 0; start <= header.size();) {
    size_t end = std::min(header.find(';', start), header.size());
    parts.push_back(Trim(header.substr(start, end - start)));
    start = end + 1;
  }
  const size_t equals = parts[0].find('=');
  if (equals == std::string::npos) return std::nullopt;
  Cookie cookie{Trim(parts[0].substr(0, equals)), Trim(parts[0].substr(equals + 1)), std::nullopt, "", ""};
  // A nameless cookie, or control characters in the name or value, refuses the whole header.
  if (cookie.name.empty() || HasControl(cookie.name) || HasControl(cookie.value)) return std::nullopt;
  std::optional<int64_t> maxAgeExpiry;  // Max-Age wins over Expires
  for (size_t i = 1; i < parts.size(); ++i) {
    const size_t eq = parts[i].find('=');
    const std::string name = Lower(Trim(parts[i].substr(0, eq)));
    ApplyAttribute(cookie, name, eq == std::string::npos ? "" : Trim(parts[i].substr(eq + 1)), maxAgeExpiry);
  }
  if (maxAgeExpiry) cookie.expires = maxAgeExpiry;
  return cookie;
}

std::string EntryUrl(const Cookie& cookie) {
  std::string url = "Cookie:" + UserName() + "@" + cookie.domain + cookie.path;
  if (url.back() != '/') url.push_back('/');
  return url;
}

void Keep(const Cookie& cookie) {
  const std::string url = EntryUrl(cookie);
  if (HasControl(url)) return;  // the index keeps one entry a line
  // Callers pass only cookies with an expiry. One at or before now counts as expired.
  const bool expired = *cookie.expires <= std::time(nullptr);
  UpdateUrlCache([&](std::vector<CacheEntry>& entries) {
    auto entry = std::find_if(entries.begin(), entries.end(), [&](const CacheEntry& e) { return e.url == url; });
    if (entry == entries.end()) {
      // An expired cookie with no entry changes nothing, and this is the only place the lambda
      // returns false.
      if (expired) return false;
      entries.push_back({url, COOKIE_CACHE_ENTRY, {}});
      entry = entries.end() - 1;
    }
    auto& cookies = entry->cookies;
    auto same =
        std::find_if(cookies.begin(), cookies.end(), [&](const CachedCookie& c) { return c.name == cookie.name; });
    if (expired) {
      if (same != cookies.end()) cookies.erase(same);
      if (cookies.empty()) entries.erase(entry);
      return true;
    }
    const CachedCookie kept{cookie.name, cookie.value, *cookie.expires};
    if (same == cookies.end()) {
      cookies.push_back(kept);
    } else {
      *same = kept;
    }
    return true;
  });
}

// The date tokens as a browser reads them: a time hh:mm:ss, a day of the
// month, a month name and a year, in any order between delimiters.
struct DateFields {
  // -1 means not yet seen. Only the first token of each kind fills a field; a later one falls
  // through to the next test.
  int hour = -1, minute = -1, second = -1, day = -1, month = -1, year = -1;
};

void ReadDateToken(const std::string& token, DateFields& f) {
  static const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
  int h = 0, m = 0, s = 0;
  char rest = 0;
  // Exactly three numbers with nothing after them match, so "08:49:37" sets the time. "08:49:37x"
  // scans four items and is tried as something else.
  if (f.hour < 0 && std::sscanf(token.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &rest) == 3) {
    f.hour = h, f.minute = m, f.second = s;
    return;
  }
  const bool digits = std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isdigit(c); });
  if (digits && f.day < 0 && token.size() <= 2) {
    f.day = std::atoi(token.c_str());
    return;
  }
  // Once a day has been read, a second short number lands here. "94" becomes 1994, "05" becomes
  // 2005, and "1994" stays as it is.
  if (digits && f.year < 0 && token.size() >= 2 && token.size() <= 4) {
    f.year = std::atoi(token.c_str());
    if (token.size() == 2) f.year += f.year < 70 ? 2000 : 1900;
    return;
  }
  const std::string lower = Lower(token.substr(0, 3));
  // Only the first three letters count, so "Nov" and "November" both give month 10 (zero-based).
  // Weekday names and "GMT" match nothing.
  for (int i = 0; i < 12 && f.month < 0 && token.size() >= 3; ++i) {
    if (lower == kMonths[i]) f.month = i;
  }
}

}  // namespace

std::optional<int64_t> ParseCookieDate(const std::string& text) {
  DateFields f;
  std::string token;
  for (size_t i = 0; i <= text.size(); ++i) {
    const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
    // Letters, digits and ':' build a token, and anything else ends one. The space past the end
    // flushes the last token, so "Sun, 06 Nov 1994 08:49:37 GMT" yields Sun, 06, Nov, 1994,
    // 08:49:37 and GMT.
    if (std::isalnum(c) || c == ':') {
      token.push_back(static_cast<char>(c));
    } else if (!token.empty()) {
      ReadDateToken(token, f);
      token.clear();
    }
  }
  // A date needs a time, a day, a month and a year from 1601 on. Minute and second need only upper
  // bounds, because the time pattern sets all three together from unsigned digits.
  if (f.hour < 0 || f.hour > 23 || f.minute > 59 || f.second > 59 || f.day < 1 || f.day > 31 || f.month < 0 ||
      f.year < 1601) {
    return std::nullopt;
  }
  std::tm tm{};
  tm.tm_year = f.year - 1900;
  tm.tm_mon = f.month;
  tm.tm_mday = f.day;
  tm.tm_hour = f.hour;
  tm.tm_min = f.minute;
  tm.tm_sec = f.second;
  // timegm reads the fields as UTC, matching the GMT the header carries.
  return static_cast<int64_t>(timegm(&tm));
}

void StoreCookie(const std::string& url, const std::string& setCookie) {
  std::string host, path;
  std::optional<Cookie> cookie = ParseSetCookie(setCookie);
  if (!cookie || !HostAndPath(url, host, path)) return;
  if (cookie->domain.empty()) cookie->domain = host;
  if (!DomainMatches(host, cookie->domain)) return;
  if (cookie->path.empty()) cookie->path = DefaultPath(path);
  // A cookie with neither Expires nor Max-Age ends here and is not kept.
  if (cookie->expires) Keep(*cookie);
}

}  // namespace winsim
