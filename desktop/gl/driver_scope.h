// Marks code that runs inside SDL or the GL driver. The software GL driver allocates from
// code it generates at run time and keeps some of it until exit, which the leak checker of
// sanitizer builds cannot attribute to any library; allocations made inside this scope are
// left out of its report. Our own leaks elsewhere are still caught. Does nothing otherwise.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace desktop {

class DriverScope {
 public:
#if defined(__SANITIZE_ADDRESS__)
  DriverScope() { __lsan_disable(); }
  ~DriverScope() { __lsan_enable(); }
#else
  // User-provided, so a scope object is not an "unused variable" in plain builds.
  DriverScope() {}
  ~DriverScope() {}
#endif
  DriverScope(const DriverScope&) = delete;
  DriverScope& operator=(const DriverScope&) = delete;
};

}  // namespace desktop
