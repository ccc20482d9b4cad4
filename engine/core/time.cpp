// Time: game code's view of the runtime's clock.
#include "engine/core/time.h"

#include "engine/core/runtime.h"

namespace engine {
namespace {
const Clock& clk() { return Runtime::current().clock(); }
}  // namespace

// Inside a fixed step this returns the step length, so the same movement code works from either
// kind of update.
float Time::deltaTime() {
  const Clock& c = clk();
  return static_cast<float>(toSeconds(c.inFixedStep ? c.fixedStep : c.frameDelta));
}
float Time::unscaledDeltaTime() { return static_cast<float>(toSeconds(clk().unscaledFrameDelta)); }
float Time::fixedDeltaTime() { return static_cast<float>(toSeconds(clk().fixedStep)); }
float Time::time() { return static_cast<float>(toSeconds(clk().gameNow)); }
float Time::unscaledTime() { return static_cast<float>(toSeconds(clk().realNow)); }
float Time::timeScale() { return clk().timeScale; }
// Negative scales become 0, which makes Clock::advance add nothing to gameNow while realNow goes
// on.
void Time::setTimeScale(float scale) { Runtime::current().clock().timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::frameCount() { return clk().frameCount; }
Micros Time::nowMicros() { return clk().gameNow; }
Micros Time::realNowMicros() { return clk().realNow; }

// The deadline is absolute and set here: wait(1.5) at gameNow 2,000,000 gives until = 3,500,000.
// It counts scaled time, so it comes no nearer while timeScale is 0.
WaitAwaiter wait(double gameSeconds) {
  Wait w;
  w.kind = Wait::Kind::GameTime;
  w.until = clk().gameNow + toMicros(gameSeconds);
  return {std::move(w)};
}

WaitAwaiter waitRealtime(double realSeconds) {
  Wait w;
  w.kind = Wait::Kind::RealTime;
  w.until = clk().realNow + toMicros(realSeconds);
  return {std::move(w)};
}

// Stores the frame the wait was made in, not the one it ends in.
WaitAwaiter nextFrame() {
  Wait w;
  w.kind = Wait::Kind::Frame;
  w.frame = clk().frameCount;
  return {std::move(w)};
}

// Whatever the condition captures by reference must outlive the wait.
WaitAwaiter until(std::function<bool()> condition) {
  Wait w;
  w.kind = Wait::Kind::Until;
  w.pred = std::move(condition);
  return {std::move(w)};
}

}  // namespace engine
