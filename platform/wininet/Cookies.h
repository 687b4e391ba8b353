// Cookies that responses set, kept as the platform keeps them: a persistent
// cookie (one with Expires or Max-Age) goes into the URL cache, in the entry
// "Cookie:USER@DOMAIN/PATH/" that holds the cookies of its domain and path,
// USER being the user's login name. A session cookie would last only as
// long as the process; the stand-in sends no cookies, so it is not kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace winsim {

// One Set-Cookie header value of the response from `url` (ANSI code page).
// A cookie for a domain the host is not in is refused; one that has expired
// takes the cookie of its name out of its entry.
void StoreCookie(const std::string& url, const std::string& setCookie);

// A date as cookies write it ("Sun, 06 Nov 1994 08:49:37 GMT" and its older
// forms), in seconds since 1970; none when it is not one.
std::optional<int64_t> ParseCookieDate(const std::string& text);

}  // namespace winsim
