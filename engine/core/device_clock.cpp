// The system's calendar clock and the installed-clock slot.
#include "engine/core/device_clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
// Holds the one clock pointer that current() consults, falling back to a system clock built on
// first use. Only the address is kept, so an installed clock must outlive its use, and nested
// scoped clocks must end in reverse order to restore the right one.
const DeviceClock* g_installed = nullptr;
}

const DeviceClock& DeviceClock::current() {
  static const SystemDeviceClock system;
  return g_installed ? *g_installed : system;
}

void DeviceClock::install(const DeviceClock* clock) { g_installed = clock; }

Micros SystemDeviceClock::utcNowMicros() const {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemDeviceClock::utcOffsetSeconds(Micros utcMicros) const {
  std::time_t t = static_cast<std::time_t>(utcMicros / 1'000'000);
  std::tm local{};
  // A time that cannot be converted counts as UTC.
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff);
}

ScopedDeviceClock::ScopedDeviceClock(const DeviceClock& clock) : previous_(g_installed) { g_installed = &clock; }

ScopedDeviceClock::~ScopedDeviceClock() { g_installed = previous_; }

}  // namespace engine
