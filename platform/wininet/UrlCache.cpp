// The URL cache's enumeration and deletion over the profile's cache: entries
// are enumerated into caller-sized buffers, and an enumeration goes on from
// where it was when entries are deleted under it. Dumps list the cache as
// "url_cache"; the script action "cache-add URL" puts an entry in it.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "UrlCacheStore.h"
#include "WinInet.h"
#include "desktop/Desktop.h"
#include "win32/CodePage.h"
#include "win32/Unsupported.h"
#include "win32/WinBase.h"

namespace winsim {

namespace {

struct Enumeration {
  std::vector<std::string> urls;  // the cache as it was when the walk began
  size_t next = 0;
};

struct Walks {
  std::mutex mutex;
  std::map<uintptr_t, std::unique_ptr<Enumeration>> open;
  uintptr_t nextHandle = 0x50000;
};

Walks& W() {
  static auto* walks = new Walks();
  return *walks;
}

// The next entry of the walk that still exists, without moving past it.
std::optional<CacheEntry> Peek(Enumeration& walk) {
  const std::vector<CacheEntry> entries = ReadUrlCache();
  for (; walk.next < walk.urls.size(); ++walk.next) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const CacheEntry& e) { return e.url == walk.urls[walk.next]; });
    if (it != entries.end()) return *it;
  }
  return std::nullopt;
}

DWORD RequiredSize(const CacheEntry& e) {
  return static_cast<DWORD>(sizeof(INTERNET_CACHE_ENTRY_INFOA) + e.url.size() + 1);
}

// Fills the record with the URL stored right after it; false (with the size
// needed) when the buffer is too small.
bool Fill(const CacheEntry& e, LPINTERNET_CACHE_ENTRY_INFOA out, LPDWORD size) {
  DWORD needed = RequiredSize(e);
  if (!out || *size < needed) {
    *size = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return false;
  }
  std::memset(out, 0, sizeof *out);
  out->dwStructSize = sizeof *out;
  char* url = reinterpret_cast<char*>(out + 1);
  std::memcpy(url, e.url.c_str(), e.url.size() + 1);
  out->lpszSourceUrlName = url;
  out->CacheEntryType = e.type;
  *size = needed;
  return true;
}

// The index keeps one entry a line.
bool StorableUrl(const std::string& url) {
  return !url.empty() &&
         std::none_of(url.begin(), url.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; });
}

nlohmann::json UrlCacheJson() {
  nlohmann::json urls = nlohmann::json::array();
  for (const CacheEntry& e : ReadUrlCache()) urls.push_back(AnsiToUtf8(e.url));
  return urls;
}

// "cache-add URL": the URL, in the script's UTF-8, becomes an entry.
bool CacheAdd(const std::vector<std::string>& words) {
  if (words.size() != 1) return false;
  const std::string url = Utf16ToAnsi(Utf8ToUtf16(words[0]));
  return StorableUrl(url) && AddUrlCacheEntry(url);
}

const bool g_registered = [] {
  RegisterDumpSection("url_cache", UrlCacheJson);
  RegisterScriptAction("cache-add", CacheAdd);
  return true;
}();

}  // namespace

bool AddUrlCacheEntry(const std::string& url, DWORD type) {
  if (!StorableUrl(url)) return false;
  return UpdateUrlCache([&](std::vector<CacheEntry>& entries) {
    if (std::any_of(entries.begin(), entries.end(), [&](const CacheEntry& e) { return e.url == url; })) return false;
    entries.push_back({url, type, {}});
    return true;
  });
}

std::vector<std::string> UrlCacheEntries() {
  std::vector<std::string> urls;
  for (const CacheEntry& e : ReadUrlCache()) urls.push_back(e.url);
  return urls;
}

void ClearUrlCache() {
  UpdateUrlCache([](std::vector<CacheEntry>& entries) {
    entries.clear();
    return true;
  });
  std::lock_guard<std::mutex> lock(W().mutex);
  W().open.clear();
}

}  // namespace winsim

using namespace winsim;

extern "C" HANDLE WINAPI FindFirstUrlCacheEntryA(LPCSTR lpszUrlSearchPattern,
                                                 LPINTERNET_CACHE_ENTRY_INFOA lpFirstCacheEntryInfo,
                                                 LPDWORD lpcbCacheEntryInfo) {
  if (lpszUrlSearchPattern) WINSIM_UNSUPPORTED("search patterns");
  if (!lpcbCacheEntryInfo) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto walk = std::make_unique<Enumeration>();
  for (const CacheEntry& e : ReadUrlCache()) walk->urls.push_back(e.url);
  std::optional<CacheEntry> first = Peek(*walk);
  if (!first) {
    SetLastError(ERROR_NO_MORE_ITEMS);
    return nullptr;
  }
  if (!Fill(*first, lpFirstCacheEntryInfo, lpcbCacheEntryInfo)) return nullptr;
  ++walk->next;
  std::lock_guard<std::mutex> lock(W().mutex);
  uintptr_t key = W().nextHandle += 4;
  W().open[key] = std::move(walk);
  return reinterpret_cast<HANDLE>(key);
}

extern "C" BOOL WINAPI FindNextUrlCacheEntryA(HANDLE hEnumHandle, LPINTERNET_CACHE_ENTRY_INFOA lpNextCacheEntryInfo,
                                              LPDWORD lpcbCacheEntryInfo) {
  std::lock_guard<std::mutex> lock(W().mutex);
  auto it = W().open.find(reinterpret_cast<uintptr_t>(hEnumHandle));
  if (it == W().open.end() || !lpcbCacheEntryInfo) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::optional<CacheEntry> next = Peek(*it->second);
  if (!next) {
    SetLastError(ERROR_NO_MORE_ITEMS);
    return FALSE;
  }
  if (!Fill(*next, lpNextCacheEntryInfo, lpcbCacheEntryInfo)) return FALSE;
  ++it->second->next;
  return TRUE;
}

extern "C" BOOL WINAPI FindCloseUrlCache(HANDLE hEnumHandle) {
  std::lock_guard<std::mutex> lock(W().mutex);
  return W().open.erase(reinterpret_cast<uintptr_t>(hEnumHandle)) ? TRUE : FALSE;
}

extern "C" BOOL WINAPI DeleteUrlCacheEntryA(LPCSTR lpszUrlName) {
  bool found = false;
  const bool written = UpdateUrlCache([&](std::vector<CacheEntry>& entries) {
    const size_t before = entries.size();
    std::erase_if(entries, [&](const CacheEntry& e) { return lpszUrlName && e.url == lpszUrlName; });
    found = entries.size() != before;
    return found;
  });
  if (!found) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (!written) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}
