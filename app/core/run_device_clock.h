// The device clock of a run: the date and time the run started at (the machine's, or the
// one given on the command line), moved on by the run's own real-time clock, so headless
// runs, scripts and screenshots see the same dates a player would at that pace.
#pragma once

#include "engine/core/device_clock.h"
#include "engine/core/runtime.h"

namespace app {

class RunDeviceClock final : public engine::DeviceClock {
 public:
  RunDeviceClock(engine::Micros startUtc, const engine::Runtime& rt) : start_(startUtc), rt_(rt) {}
  engine::Micros utcNowMicros() const override { return start_ + rt_.clock().realNow; }
  int utcOffsetSeconds(engine::Micros utc) const override { return system_.utcOffsetSeconds(utc); }

 private:
  engine::Micros start_;
  const engine::Runtime& rt_;
  engine::SystemDeviceClock system_;
};

}  // namespace app
