// libcurl, opened at the first request rather than linked: loading it pulls in a few dozen
// libraries (TLS, Kerberos, LDAP, ...) built for binding at load time, which every start of
// the game would pay for even when it never asks the web anything. The loading itself runs
// on a worker, so the frame that makes the first request does not wait for it either.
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

enum class CurlState { Loading, Ready, Missing };

// Where the run's libcurl stands, without waiting: the first call starts loading it (and
// its global set-up, once) on a worker. Ready sets `api`; Missing sets `whyNot`, and the
// first call that sees it logs the reason as a warning, once for the run. Main thread only.
CurlState PollCurl(const CurlApi** api, std::string* whyNot);

// Waits for a load under way to end. Its owner calls this before the run ends: libcurl's
// TLS set-up must not be midway while the process tears itself down.
void WaitForCurl();

// For tests: while it lives, PollCurl loads the library of that name afresh (and logs once
// again); the load of before comes back when it ends.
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
