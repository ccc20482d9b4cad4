// The tween service: owns every tween, advances them once per frame after the timed
// sequences and delayed calls, and runs their completion callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "kits/tween/tween.h"

namespace tween {
namespace detail {

enum class Property { Position, Rotation, Scale, Shake, Value };
enum class RotateBy { Quat, Euler, EulerBeyond360, LookAt };
enum class State { Running, Completing, Done };

struct TweenRecord {
  std::uint64_t id = 0;
  std::int64_t bornFrame = 0;
  engine::Handle<engine::GameObject> target;
  bool hasTarget = false;  // false only for value tweens without an owner

  Property property = Property::Position;
  bool local = false;
  RotateBy rotateBy = RotateBy::Quat;

  // What the tween goes to: a position, scale, Euler angles, look-at point or shake strength.
  engine::Vec3 to{};
  engine::Quat toRot{};
  float toValue = 0;
  engine::Vec3 up = engine::Vec3::up();
  int vibrato = 10;
  float randomness = 90;
  bool fadeOut = true;
  std::function<void(float)> onUpdate;

  // Where it starts, read when it begins.
  engine::Vec3 from{};
  engine::Quat fromRot{};
  float fromValue = 0;
  std::vector<engine::Vec3> shakePath;

  engine::Micros duration = 0;
  engine::Micros delay = 0;
  engine::Micros elapsed = 0;  // including the delay
  Ease ease = Ease::OutQuad;
  int loops = 1;  // plays in all; negative: forever
  LoopType loopType = LoopType::Restart;
  bool realTime = false;
  bool begun = false;
  State state = State::Running;
  std::function<void()> onComplete;
};

}  // namespace detail

class TweenSystem : public engine::System {
 public:
  explicit TweenSystem(engine::Runtime& rt);
  ~TweenSystem() override;

  // Takes a filled-in record (target, property, end values, duration) and starts it.
  Tween start(std::unique_ptr<detail::TweenRecord> record);
  // The tween with that id, unless it has ended.
  detail::TweenRecord* find(std::uint64_t id);

  int kill(const engine::GameObject* target, bool complete);
  void kill(std::uint64_t id, bool complete);
  bool isTweening(const engine::GameObject* target) const;
  // Tweens not yet ended.
  int activeCount() const;

  void update() override;
  void sceneUnloaded() override;

 private:
  // Both take records still running or waiting for their callback.
  void killAll(std::vector<detail::TweenRecord*>& records, bool complete);
  bool advance(detail::TweenRecord& t);  // true when it has just finished
  void begin(detail::TweenRecord& t);
  void applyAt(detail::TweenRecord& t, float eased);
  void applyEnd(detail::TweenRecord& t);
  void runCallback(detail::TweenRecord& t);
  void sweep();

  engine::Runtime& rt_;
  std::vector<std::unique_ptr<detail::TweenRecord>> tweens_;  // in start order
  std::vector<detail::TweenRecord*> completing_;
  std::uint64_t nextId_ = 1;
};

}  // namespace tween
