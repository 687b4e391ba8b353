/*
 * Keeps the URL cache as a text index in a profile folder, shared between processes by an
 * exclusive flock on a lock file beside it. ReadUrlCache and UpdateUrlCache both take that lock,
 * then load and parse the index, dropping expired cookies and any cookie entry left with none.
 * UpdateUrlCache hands the loaded entries to a change callback and writes them back only when it
 * returns true. A write goes to a ".new" file that is then renamed over the index.
 */
#include "UrlCacheStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "WinInet.h"

namespace winsim {

namespace {

namespace fs = std::filesystem;

constexpr char kIndexName[] = "url-cache.txt";
constexpr char kLockName[] = "url-cache.lock";
// The index: this line, then "entry<TAB>type<TAB>url" lines, each cookie
// entry followed by its "cookie<TAB>expires<TAB>name<TAB>value" lines.
constexpr char kHeader[] = "winsim url cache 1";

// HOME wins when set and non-empty; otherwise the password database's home, and "/" as a last
// resort.
fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "/";
}

// Held while the index is read or replaced; the lock file stays.
class ProfileLock {
 public:
  explicit ProfileLock(const fs::path& folder) {
    m_fd = open((folder / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // When flock fails the descriptor is closed, so Held reports false and callers read an empty
    // cache or refuse to write.
    if (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0) {
      close(m_fd);
      m_fd = -1;
    }
  }
  ~ProfileLock() {
    if (m_fd >= 0) close(m_fd);
  }
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;
  bool Held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

// Splits at no more than count-1 tabs, so the last field keeps any further tabs:
// "cookie\t9\tn\ta\tb" with count 4 gives "cookie", "9", "n", "a\tb".
std::vector<std::string> Fields(const std::string& line, size_t count) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (fields.size() + 1 < count) {
    size_t tab = line.find('\t', start);
    if (tab == std::string::npos) break;
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

std::vector<CacheEntry> Parse(std::istream& in) {
  std::vector<CacheEntry> entries;
  std::string line;
  // A missing file or a wrong first line reads as no entries, and the next update writes a new
  // index over it.
  if (!std::getline(in, line) || line != kHeader) return entries;
  while (std::getline(in, line)) {
    if (line.rfind("entry\t", 0) == 0) {
      std::vector<std::string> f = Fields(line, 3);
      if (f.size() == 3) entries.push_back({f[2], static_cast<DWORD>(std::strtoul(f[1].c_str(), nullptr, 10)), {}});
    } else if (line.rfind("cookie\t", 0) == 0 && !entries.empty()) {
      std::vector<std::string> f = Fields(line, 4);
      if (f.size() == 4) entries.back().cookies.push_back({f[2], f[3], std::strtoll(f[1].c_str(), nullptr, 10)});
    }
  }
  return entries;
}

// What has expired is gone, as the platform's scavenging would leave it.
void DropExpired(std::vector<CacheEntry>& entries) {
  const int64_t now = std::time(nullptr);
  std::erase_if(entries, [now](CacheEntry& e) {
    // Only cookie entries are removed, and only once all their cookies have expired; an expiry
    // equal to now already counts as expired.
    if (!(e.type & COOKIE_CACHE_ENTRY)) return false;
    std::erase_if(e.cookies, [now](const CachedCookie& c) { return c.expires <= now; });
    return e.cookies.empty();
  });
}

std::vector<CacheEntry> Load(const fs::path& folder) {
  std::ifstream in(folder / kIndexName, std::ios::binary);
  std::vector<CacheEntry> entries = Parse(in);
  DropExpired(entries);
  return entries;
}

// Written beside the index and then put in its place, so that a reader
// never sees half an index.
bool Save(const fs::path& folder, const std::vector<CacheEntry>& entries) {
  std::ostringstream text;
  text << kHeader << '\n';
  for (const CacheEntry& e : entries) {
    text << "entry\t" << e.type << '\t' << e.url << '\n';
    for (const CachedCookie& c : e.cookies)
      text << "cookie\t" << c.expires << '\t' << c.name << '\t' << c.value << '\n';
  }
  const fs::path fresh = folder / (std::string(kIndexName) + ".new");
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    out << text.str();
    // On a failed flush the old index stays in place.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(fresh, folder / kIndexName, ec);
  return !ec;
}

}  // namespace

fs::path ProfileFolder() {
  if (const char* profile = std::getenv("WINSIM_PROFILE"); profile && *profile) return profile;
  // The XDG rules: a cache directory that is not absolute is ignored.
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // For example, XDG_CACHE_HOME="cache" gives $HOME/.cache/winsim/profile.
  const fs::path cache = xdg && *xdg == '/' ? fs::path(xdg) : HomeFolder() / ".cache";
  return cache / "winsim" / "profile";
}

std::vector<CacheEntry> ReadUrlCache() {
  const fs::path folder = ProfileFolder();
  std::error_code ec;
  // Reading never creates the folder, so a missing folder is an empty cache.
  if (!fs::is_directory(folder, ec)) return {};
  ProfileLock lock(folder);
  if (!lock.Held()) return {};
  return Load(folder);
}

bool UpdateUrlCache(const std::function<bool(std::vector<CacheEntry>&)>& change) {
  const fs::path folder = ProfileFolder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  ProfileLock lock(folder);
  if (!lock.Held()) return false;
  std::vector<CacheEntry> entries = Load(folder);
  // A change that declines counts as success without writing.
  if (!change(entries)) return true;
  return Save(folder, entries);
}

}  // namespace winsim
