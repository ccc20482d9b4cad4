// Opening libcurl and resolving its functions on a worker, once per run (or per test seam).
#include "kits/web/curl_library.h"

#include <dlfcn.h>

#include <atomic>
#include <thread>
#include <utility>

#include "engine/core/log.h"

namespace web {

namespace {

struct Load {
  explicit Load(std::string n) : name(std::move(n)) {}
  // A load still under way is waited for (WaitForCurl should have done it already).
  ~Load() {
    if (worker.joinable()) worker.join();
  }

  const std::string name;
  bool started = false;
  bool logged = false;
  std::thread worker;
  std::atomic<bool> done{false};
  // Written by the worker before `done`, read only once it is set.
  CurlApi api;
  std::string error;
};

std::unique_ptr<Load>& current() {
  static std::unique_ptr<Load> l = std::make_unique<Load>(kCurlLibraryName);
  return l;
}

template <class F>
bool resolve(void* lib, const char* symbol, F& out, std::string& missing) {
  void* p = dlsym(lib, symbol);
  if (!p) {
    if (missing.empty()) missing = symbol;
    return false;
  }
  out = reinterpret_cast<F>(p);
  return true;
}

// Fills `a`; returns the reason it could not, or empty when libcurl is open and set up.
std::string load(const std::string& name, CurlApi& a) {
  void* lib = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    return std::string("libcurl is not available: ").append(why ? why : name + " cannot be opened");
  }
  std::string missing;
  bool all = resolve(lib, "curl_global_init", a.global_init, missing);
  all &= resolve(lib, "curl_easy_init", a.easy_init, missing);
  all &= resolve(lib, "curl_easy_setopt", a.easy_setopt, missing);
  all &= resolve(lib, "curl_easy_getinfo", a.easy_getinfo, missing);
  all &= resolve(lib, "curl_easy_cleanup", a.easy_cleanup, missing);
  all &= resolve(lib, "curl_easy_strerror", a.easy_strerror, missing);
  all &= resolve(lib, "curl_multi_init", a.multi_init, missing);
  all &= resolve(lib, "curl_multi_cleanup", a.multi_cleanup, missing);
  all &= resolve(lib, "curl_multi_add_handle", a.multi_add_handle, missing);
  all &= resolve(lib, "curl_multi_remove_handle", a.multi_remove_handle, missing);
  all &= resolve(lib, "curl_multi_perform", a.multi_perform, missing);
  all &= resolve(lib, "curl_multi_info_read", a.multi_info_read, missing);
  if (!all) {
    dlclose(lib);
    a = {};
    return std::string("libcurl is not available: ").append(name).append(" has no ").append(missing);
  }
  if (CURLcode code = a.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    // The library stays open: a failed set-up may have left state behind that needs its code.
    std::string why =
        std::string("libcurl is not available: its set-up failed (").append(a.easy_strerror(code)).append(")");
    a = {};
    return why;
  }
  // Kept open for the rest of the run: transfers and libcurl's own state live in it.
  return {};
}

}  // namespace

CurlState PollCurl(const CurlApi** api, std::string* whyNot) {
  Load& l = *current();
  if (!l.started) {
    l.started = true;
    l.worker = std::thread([&l] {
      l.error = load(l.name, l.api);
      l.done.store(true, std::memory_order_release);
    });
  }
  if (!l.done.load(std::memory_order_acquire)) return CurlState::Loading;
  if (l.worker.joinable()) l.worker.join();
  if (l.error.empty()) {
    if (api) *api = &l.api;
    return CurlState::Ready;
  }
  if (!l.logged) {
    l.logged = true;
    engine::Log::Warning(std::string("web: requests are off, ").append(l.error));
  }
  if (whyNot) *whyNot = l.error;
  return CurlState::Missing;
}

void WaitForCurl() {
  Load& l = *current();
  if (l.worker.joinable()) l.worker.join();
}

struct ScopedCurlLibraryName::Saved {
  std::unique_ptr<Load> load;
};

ScopedCurlLibraryName::ScopedCurlLibraryName(std::string name) : saved_(std::make_unique<Saved>()) {
  saved_->load = std::move(current());
  current() = std::make_unique<Load>(std::move(name));
}

ScopedCurlLibraryName::~ScopedCurlLibraryName() { current() = std::move(saved_->load); }

}  // namespace web
