// Opening libcurl and resolving its functions, once per run (or per test seam).
#include "kits/web/curl_library.h"

#include <dlfcn.h>

#include <utility>

#include "engine/core/log.h"

namespace web {

namespace {

struct Load {
  std::string name = kCurlLibraryName;
  bool tried = false;
  bool ok = false;
  CurlApi api;
  std::string error;
};

Load& current() {
  static Load l;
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

// The reason, or empty when the table is complete and libcurl is set up.
std::string load(Load& l) {
  void* lib = dlopen(l.name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    return std::string("libcurl is not available: ").append(why ? why : l.name + " cannot be opened");
  }
  CurlApi& a = l.api;
  std::string missing;
  // Each is tried so that one missing function does not hide the next in the code.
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
    return std::string("libcurl is not available: ").append(l.name).append(" has no ").append(missing);
  }
  if (CURLcode code = a.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    // The library stays open: a failed set-up may have left state behind that needs its code.
    std::string why = std::string("libcurl is not available: its set-up failed (").append(a.easy_strerror(code)).append(")");
    a = {};
    return why;
  }
  // Kept open for the rest of the run: transfers and libcurl's own state live in it.
  return {};
}

}  // namespace

const CurlApi* Curl(std::string* whyNot) {
  Load& l = current();
  if (!l.tried) {
    l.tried = true;
    l.error = load(l);
    l.ok = l.error.empty();
    if (!l.ok) engine::Log::Warning(std::string("web: requests are off, ").append(l.error));
  }
  if (!l.ok && whyNot) *whyNot = l.error;
  return l.ok ? &l.api : nullptr;
}

struct ScopedCurlLibraryName::Saved {
  Load load;
};

ScopedCurlLibraryName::ScopedCurlLibraryName(std::string name) : saved_(std::make_unique<Saved>()) {
  saved_->load = std::move(current());
  current() = Load{};
  current().name = std::move(name);
}

ScopedCurlLibraryName::~ScopedCurlLibraryName() { current() = std::move(saved_->load); }

}  // namespace web
