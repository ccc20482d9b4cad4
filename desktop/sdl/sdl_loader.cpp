// Libraries opened with dlopen, their symbols with dlsym.
#include "desktop/sdl/sdl_loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace desktop::sdl {

// Opens a library lazily and looks up its symbols. Each path goes through open(), so the
// constructor's strings must outlive the object: only their pointers are kept.
Library::Library(const char* soname, std::vector<const char*> functions)
    : soname_(soname), functions_(std::move(functions)) {}

bool Library::open() {
  // Runs once even with several threads. A failed load is not retried; its reason stays in error_
  // for complete().
  std::call_once(opened_, [this] {
    handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_GLOBAL);
    if (!handle_) {
      const char* e = ::dlerror();
      error_ = std::string("cannot load ") + soname_ + " (" + (e ? e : "unknown reason") + ")";
    }
  });
  return handle_ != nullptr;
}

void* Library::symbol(const char* name) {
  if (!open()) return nullptr;
  return ::dlsym(handle_, name);
}

void* Library::require(const char* name) {
  if (void* s = symbol(name)) return s;
  std::string why;
  // Called for its message: it tells a library that did not load from one lacking a function.
  complete(why);
  std::fprintf(stderr, "gas-station: %s\n", why.c_str());
  std::abort();
}

bool Library::complete(std::string& why) {
  if (!open()) {
    why = error_;
    return false;
  }
  for (const char* f : functions_)
    if (!::dlsym(handle_, f)) {
      why = std::string(soname_) + " has no " + f + "; it is older than the game needs";
      return false;
    }
  return true;
}

}  // namespace desktop::sdl
