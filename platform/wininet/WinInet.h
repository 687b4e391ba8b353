// WinINet surface: the HTTP client, URL parsing and the URL cache.
#pragma once

#include <string>
#include <vector>

#include "ole/Ole.h"
#include "win32/WinDef.h"

// An opaque handle. Session, connection and request handles chain from InternetOpenA through
// InternetConnectA to HttpOpenRequestA, and each one handed out is released with
// InternetCloseHandle.
typedef LPVOID HINTERNET;
typedef HINTERNET* LPHINTERNET;
typedef WORD INTERNET_PORT;

// Port 0 tells InternetConnectA to use the default port of the chosen service.
#define INTERNET_INVALID_PORT_NUMBER 0
#define INTERNET_DEFAULT_FTP_PORT 21
#define INTERNET_DEFAULT_HTTP_PORT 80
#define INTERNET_DEFAULT_HTTPS_PORT 443

// Access types for InternetOpenA; PRECONFIG takes the proxy settings configured on the system.
#define INTERNET_OPEN_TYPE_PRECONFIG 0
#define INTERNET_OPEN_TYPE_DIRECT 1
#define INTERNET_OPEN_TYPE_PROXY 3
#define INTERNET_OPEN_TYPE_PRECONFIG_WITH_NO_AUTOPROXY 4

#define INTERNET_SERVICE_FTP 1
#define INTERNET_SERVICE_GOPHER 2
#define INTERNET_SERVICE_HTTP 3

// Request flags are bits and combine with |, so RELOAD | NO_CACHE_WRITE is 0x84000000.
#define INTERNET_FLAG_RELOAD 0x80000000
#define INTERNET_FLAG_EXISTING_CONNECT 0x20000000
#define INTERNET_FLAG_ASYNC 0x10000000
#define INTERNET_FLAG_NO_CACHE_WRITE 0x04000000
#define INTERNET_FLAG_SECURE 0x00800000
#define INTERNET_FLAG_PRAGMA_NOCACHE 0x00000100

// OR-ing HTTP_QUERY_FLAG_NUMBER into a query level asks HttpQueryInfoA for a DWORD instead of
// text, so 5 | 0x20000000 is 0x20000005.
#define HTTP_QUERY_CONTENT_LENGTH 5
#define HTTP_QUERY_FLAG_NUMBER 0x20000000

// Error codes of WinINet (GetLastError).
#define INTERNET_ERROR_BASE 12000
// Each code is the base plus an offset, so 12002 is 12000 + 2.
#define ERROR_INTERNET_TIMEOUT 12002
#define ERROR_INTERNET_INTERNAL_ERROR 12004
#define ERROR_INTERNET_INVALID_URL 12005
#define ERROR_INTERNET_UNRECOGNIZED_SCHEME 12006
#define ERROR_INTERNET_NAME_NOT_RESOLVED 12007
#define ERROR_INTERNET_INCORRECT_HANDLE_TYPE 12018
#define ERROR_INTERNET_INCORRECT_HANDLE_STATE 12019
#define ERROR_INTERNET_CANNOT_CONNECT 12029
#define ERROR_INTERNET_CONNECTION_ABORTED 12030
#define ERROR_INTERNET_CONNECTION_RESET 12031
#define ERROR_HTTP_HEADER_NOT_FOUND 12150
#define ERROR_HTTP_INVALID_SERVER_RESPONSE 12152

// URL parsing.
typedef enum {
  // PARTIAL and UNKNOWN sit below zero, so the named schemes count up from DEFAULT = 0: FTP is 1,
  // HTTP 3 and HTTPS 4.
  INTERNET_SCHEME_PARTIAL = -2,
  INTERNET_SCHEME_UNKNOWN = -1,
  INTERNET_SCHEME_DEFAULT = 0,
  INTERNET_SCHEME_FTP,
  INTERNET_SCHEME_GOPHER,
  INTERNET_SCHEME_HTTP,
  INTERNET_SCHEME_HTTPS,
  INTERNET_SCHEME_FILE,
  INTERNET_SCHEME_NEWS,
  INTERNET_SCHEME_MAILTO,
  INTERNET_SCHEME_SOCKS,
  INTERNET_SCHEME_JAVASCRIPT,
  INTERNET_SCHEME_VBSCRIPT,
  INTERNET_SCHEME_RES
} INTERNET_SCHEME;

// The caller sets dwStructSize before InternetCrackUrlA. Each pointer and length pair names one
// part of the URL, and a nonzero length with a null pointer asks for a pointer into the input.
typedef struct {
  DWORD dwStructSize;
  LPSTR lpszScheme;
  DWORD dwSchemeLength;
  INTERNET_SCHEME nScheme;
  LPSTR lpszHostName;
  DWORD dwHostNameLength;
  INTERNET_PORT nPort;
  LPSTR lpszUserName;
  DWORD dwUserNameLength;
  LPSTR lpszPassword;
  DWORD dwPasswordLength;
  LPSTR lpszUrlPath;
  DWORD dwUrlPathLength;
  LPSTR lpszExtraInfo;
  DWORD dwExtraInfoLength;
} URL_COMPONENTSA, *LPURL_COMPONENTSA;

#define ICU_ESCAPE 0x80000000
#define ICU_DECODE 0x10000000
#define ICU_BROWSER_MODE 0x02000000

extern "C" {

// InternetOpenA, then InternetConnectA, then HttpOpenRequestA, then HttpSendRequestA, and then
// HttpQueryInfoA and InternetReadFile read the response. A call that fails returns null or FALSE
// and leaves its code for GetLastError.
HINTERNET WINAPI InternetOpenA(LPCSTR lpszAgent, DWORD dwAccessType, LPCSTR lpszProxy, LPCSTR lpszProxyBypass,
                               DWORD dwFlags);
HINTERNET WINAPI InternetConnectA(HINTERNET hInternet, LPCSTR lpszServerName, INTERNET_PORT nServerPort,
                                  LPCSTR lpszUserName, LPCSTR lpszPassword, DWORD dwService, DWORD dwFlags,
                                  DWORD_PTR dwContext);
HINTERNET WINAPI HttpOpenRequestA(HINTERNET hConnect, LPCSTR lpszVerb, LPCSTR lpszObjectName, LPCSTR lpszVersion,
                                  LPCSTR lpszReferrer, LPCSTR* lplpszAcceptTypes, DWORD dwFlags, DWORD_PTR dwContext);
BOOL WINAPI HttpSendRequestA(HINTERNET hRequest, LPCSTR lpszHeaders, DWORD dwHeadersLength, LPVOID lpOptional,
                             DWORD dwOptionalLength);
BOOL WINAPI HttpQueryInfoA(HINTERNET hRequest, DWORD dwInfoLevel, LPVOID lpBuffer, LPDWORD lpdwBufferLength,
                           LPDWORD lpdwIndex);
// The count of bytes placed comes back in *lpdwNumberOfBytesRead; a successful read of zero bytes
// marks the end of the body.
BOOL WINAPI InternetReadFile(HINTERNET hFile, LPVOID lpBuffer, DWORD dwNumberOfBytesToRead,
                             LPDWORD lpdwNumberOfBytesRead);
BOOL WINAPI InternetCloseHandle(HINTERNET hInternet);

BOOL WINAPI InternetCanonicalizeUrlA(LPCSTR lpszUrl, LPSTR lpszBuffer, LPDWORD lpdwBufferLength, DWORD dwFlags);
BOOL WINAPI InternetCrackUrlA(LPCSTR lpszUrl, DWORD dwUrlLength, DWORD dwFlags, LPURL_COMPONENTSA lpUrlComponents);

}  // extern "C"

// The URL cache
typedef struct _INTERNET_CACHE_ENTRY_INFOA {
  // This heads a variable-sized block whose strings are stored after it in the caller's buffer, so
  // the size passed through lpcbCacheEntryInfo covers the whole block.
  DWORD dwStructSize;
  LPSTR lpszSourceUrlName;
  LPSTR lpszLocalFileName;
  DWORD CacheEntryType;
  DWORD dwUseCount;
  DWORD dwHitRate;
  DWORD dwSizeLow;
  DWORD dwSizeHigh;
  FILETIME LastModifiedTime;
  FILETIME ExpireTime;
  FILETIME LastAccessTime;
  FILETIME LastSyncTime;
  LPSTR lpHeaderInfo;
  DWORD dwHeaderInfoSize;
  LPSTR lpszFileExtension;
  union {
    DWORD dwReserved;
    DWORD dwExemptDelta;
  };
} INTERNET_CACHE_ENTRY_INFOA, *LPINTERNET_CACHE_ENTRY_INFOA;

#define NORMAL_CACHE_ENTRY 0x00000001
#define COOKIE_CACHE_ENTRY 0x00100000
#define URLHISTORY_CACHE_ENTRY 0x00200000

extern "C" {

// FindFirst returns a handle and the first entry, FindNext returns each further one until it
// fails, and FindCloseUrlCache releases the handle. A buffer that is too small fails, with the
// needed size written back.
HANDLE WINAPI FindFirstUrlCacheEntryA(LPCSTR lpszUrlSearchPattern, LPINTERNET_CACHE_ENTRY_INFOA lpFirstCacheEntryInfo,
                                      LPDWORD lpcbCacheEntryInfo);
BOOL WINAPI FindNextUrlCacheEntryA(HANDLE hEnumHandle, LPINTERNET_CACHE_ENTRY_INFOA lpNextCacheEntryInfo,
                                   LPDWORD lpcbCacheEntryInfo);
BOOL WINAPI FindCloseUrlCache(HANDLE hEnumHandle);
BOOL WINAPI DeleteUrlCacheEntryA(LPCSTR lpszUrlName);
#define DeleteUrlCacheEntry DeleteUrlCacheEntryA

}  // extern "C"

namespace winsim {

// The URL cache lives in the user's profile (UrlCacheStore.h). These serve
// the stand-in and the tests; entries keep the order in which they were
// first added. Adding an entry that is there changes nothing; false when
// the entry cannot be kept.
bool AddUrlCacheEntry(const std::string& url, DWORD type = NORMAL_CACHE_ENTRY);
std::vector<std::string> UrlCacheEntries();
void ClearUrlCache();

// The address that a sent request's response came from, when the server
// redirected it (ANSI code page, the fragment kept if the redirect named
// one); false when the request was not redirected or is not sent.
bool RedirectedRequestUrl(HINTERNET request, std::string& url);

}  // namespace winsim
