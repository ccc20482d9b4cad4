// libcurl, opened at the first request rather than linked: loading it pulls in a few dozen
// libraries (TLS, Kerberos, LDAP, ...) built for binding at load time, which every start of
// the game would pay for even when it never asks the web anything.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace web {

// The libcurl functions the kit calls, resolved from the library.
struct CurlApi {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
};

inline constexpr const char* kCurlLibraryName = "libcurl.so.4";

// The table, loaded and globally initialised on the first call; null when the library or
// one of its functions is missing, with the reason in `whyNot` (logged once, as a warning).
// Main thread only, like the requests.
const CurlApi* Curl(std::string* whyNot = nullptr);

// For tests: while it lives, Curl() loads the library of that name afresh (once, and logs
// once again); the table loaded before comes back when it ends.
class ScopedCurlLibraryName {
 public:
  explicit ScopedCurlLibraryName(std::string name);
  ~ScopedCurlLibraryName();
  ScopedCurlLibraryName(const ScopedCurlLibraryName&) = delete;
  ScopedCurlLibraryName& operator=(const ScopedCurlLibraryName&) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

}  // namespace web
