// The URL cache as the platform keeps it: per user, in the user's profile,
// shared by every process of that user and kept between runs. Here the
// profile is a folder (WINSIM_PROFILE, by default "winsim/profile" under the
// user's XDG cache directory) that holds the cache's index as a text file.
// Every read and change takes a lock on the profile, so processes that share
// it see each other's changes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "win32/WinDef.h"

namespace winsim {

struct CachedCookie {
  std::string name;
  std::string value;
  int64_t expires = 0;  // seconds since 1970, UTC
};

struct CacheEntry {
  std::string url;  // ANSI code page
  DWORD type = 0;   // NORMAL_CACHE_ENTRY, COOKIE_CACHE_ENTRY
  std::vector<CachedCookie> cookies;  // of a cookie entry
};

// Where the profile is, read from the environment at each call.
std::filesystem::path ProfileFolder();

// The entries in the cache's order; cookies past their expiry are left out,
// and so are cookie entries left without a cookie.
std::vector<CacheEntry> ReadUrlCache();

// Applies `change` to the entries; writes them back when it returns true.
// False when the profile cannot be written.
bool UpdateUrlCache(const std::function<bool(std::vector<CacheEntry>&)>& change);

}  // namespace winsim
