// The device's calendar clock, for the few features that count real days. It is injected:
// the app runs on the system's clock, tests install a manual one. Game code asks this (or
// Time for game time) and never reads the wall clock itself.
#pragma once

#include <cstdint>

#include "engine/core/time.h"

namespace engine {

class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  // Microseconds since 1970-01-01 00:00 UTC.
  virtual Micros utcNowMicros() const = 0;
  // The local time zone's offset from UTC at that instant, in seconds (east positive).
  virtual int utcOffsetSeconds(Micros utcMicros) const = 0;

  // The installed clock; the system's when none is installed.
  static const DeviceClock& current();
  // nullptr goes back to the system's; the caller keeps ownership.
  static void install(const DeviceClock* clock);
};

class SystemDeviceClock final : public DeviceClock {
 public:
  Micros utcNowMicros() const override;
  int utcOffsetSeconds(Micros utcMicros) const override;
};

// A clock that stands still until told otherwise, in a fixed time zone.
class ManualDeviceClock final : public DeviceClock {
 public:
  explicit ManualDeviceClock(Micros utcMicros = 0, int offsetSeconds = 0) : now_(utcMicros), offset_(offsetSeconds) {}
  Micros utcNowMicros() const override { return now_; }
  int utcOffsetSeconds(Micros) const override { return offset_; }
  void set(Micros utcMicros) { now_ = utcMicros; }
  void advance(double seconds) { now_ += toMicros(seconds); }
  void setOffset(int seconds) { offset_ = seconds; }

 private:
  Micros now_;
  int offset_;
};

// Installs a clock for a scope and puts the previous one back.
class ScopedDeviceClock {
 public:
  explicit ScopedDeviceClock(const DeviceClock& clock);
  ~ScopedDeviceClock();
  ScopedDeviceClock(const ScopedDeviceClock&) = delete;
  ScopedDeviceClock& operator=(const ScopedDeviceClock&) = delete;

 private:
  const DeviceClock* previous_;
};

}  // namespace engine
