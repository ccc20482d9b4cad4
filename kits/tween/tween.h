// Tweens: move, rotate, scale and shake a game object's transform (or drive a value) over a
// duration, with easing, loops, delay, real-time option and completion callbacks.
//
//   tween::Scale(button, 1.0f, 0.3f).setEase(tween::Ease::InOutBack).setIgnoreTimeScale()
//       .setOnComplete([] { ... });
//
// The start value is read when the tween begins (after its delay), so a tween started in a
// completion callback continues from where the previous one ended. A tween does not advance
// on the frame it was made: like a timed wait, its clock starts "now". A tween whose target
// was destroyed ends quietly, without its callback.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "kits/tween/ease.h"

namespace tween {

enum class LoopType {
  Restart,   // every play runs from the start value to the end value
  PingPong,  // plays alternate: there, back, there, ...
};

enum class RotateMode {
  Shortest,   // the shortest turn to the target orientation; 350 -> 10 degrees passes 0
  Beyond360,  // each Euler angle runs from its start to the given value: 0 -> -360 is a turn
};

namespace detail {
struct TweenRecord;
}

// A handle to a running tween. Copies refer to the same tween; a handle to a tween that
// ended (or was never made, for a missing target) ignores every call.
class Tween {
 public:
  Tween() = default;

  // Default ease: OutQuad (Linear for shakes).
  Tween& setEase(Ease ease);
  // Run on real (unscaled) time, so the tween plays while the game is paused.
  Tween& setIgnoreTimeScale(bool on = true);
  Tween& setDelay(float seconds);
  // `count` plays in all (1 = no repeat); a negative count repeats forever.
  Tween& setLoops(int count, LoopType type = LoopType::Restart);
  // Back and forth without end.
  Tween& setLoopPingPong() { return setLoops(-1, LoopType::PingPong); }
  // Runs once, after the final value was applied; never for an endless loop unless it is
  // killed with completion.
  Tween& setOnComplete(std::function<void()> fn);

  bool isActive() const;
  // Ends the tween; with `complete` its final value is applied and its callback runs.
  void kill(bool complete = false);

  std::uint64_t id() const { return id_; }

 private:
  friend class TweenSystem;
  explicit Tween(std::uint64_t id) : id_(id) {}
  detail::TweenRecord* record() const;

  std::uint64_t id_ = 0;
};

// Position in world space / in the parent's space.
Tween Move(engine::GameObject* go, engine::Vec3 target, float seconds);
Tween MoveLocal(engine::GameObject* go, engine::Vec3 target, float seconds);

// To Euler angles in degrees, world space / the parent's space.
Tween Rotate(engine::GameObject* go, engine::Vec3 eulerTarget, float seconds,
             RotateMode mode = RotateMode::Shortest);
Tween RotateLocal(engine::GameObject* go, engine::Vec3 eulerTarget, float seconds,
                  RotateMode mode = RotateMode::Shortest);
// To an orientation, the shortest way.
Tween RotateTo(engine::GameObject* go, engine::Quat target, float seconds);
Tween RotateLocalTo(engine::GameObject* go, engine::Quat target, float seconds);
// Turns so the forward axis faces `worldPoint` (as seen from where the object is when the
// tween begins).
Tween LookAt(engine::GameObject* go, engine::Vec3 worldPoint, float seconds,
             engine::Vec3 up = engine::Vec3::up());

// Local scale; the float form scales uniformly.
Tween Scale(engine::GameObject* go, engine::Vec3 target, float seconds);
Tween Scale(engine::GameObject* go, float uniformTarget, float seconds);

// Shakes the local position around where it was and ends back there. `vibrato` is the
// number of direction changes per second; `randomness` (degrees, 0..180) how far each new
// direction may stray from straight back; `fadeOut` shrinks the swings towards the end.
Tween Shake(engine::GameObject* go, engine::Vec3 strength, float seconds, int vibrato = 10,
            float randomness = 90, bool fadeOut = true);
Tween Shake(engine::GameObject* go, float strength, float seconds, int vibrato = 10,
            float randomness = 90, bool fadeOut = true);

// Drives `onUpdate` from `from` to `to`. Without an owner it ends when the scene unloads;
// with one it ends (quietly) when the owner is destroyed.
Tween Value(float from, float to, float seconds, std::function<void(float)> onUpdate);
Tween Value(engine::GameObject* owner, float from, float to, float seconds,
            std::function<void(float)> onUpdate);

// Ends every tween of `go` (and value tweens it owns); with `complete`, each gets its final
// value and then its callback, in start order. Returns how many were ended.
int Kill(engine::GameObject* go, bool complete = false);
bool IsTweening(const engine::GameObject* go);

}  // namespace tween
