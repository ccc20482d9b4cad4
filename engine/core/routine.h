// Timed sequences as C++20 coroutines. A routine belongs to a component, is resumed by the
// runtime between frames, and dies with its owner without running past its co_await.
//
//   engine::Routine Blink() {
//     for (;;) { co_await engine::wait(0.5f); toggle(); }
//   }
//   StartCoroutine(Blink());
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/time.h"

namespace engine {

class Component;

struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

// What a suspended routine waits for.
struct Wait {
  enum class Kind { None, GameTime, RealTime, Frame, Until, Child };
  Kind kind = Kind::None;
  Micros until = 0;             // GameTime / RealTime: wake at or after this clock value
  std::int64_t frame = 0;       // Frame: wake once frameCount exceeds this
  std::function<bool()> pred;   // Until: wake when true
  RoutineId child;              // Child: wake when that routine has finished
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    Wait wait;
    RoutineId id;
    Component* owner = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    // Routines started inside a routine run as its children: the parent resumes when the
    // child has finished.
    auto await_transform(Routine&& child);
    template <class A>
    std::decay_t<A> await_transform(A&& a) {
      return std::forward<A>(a);
    }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// An awaitable that records a wait on the suspending routine.
struct WaitAwaiter {
  Wait w;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(w); }
  void await_resume() const noexcept {}
};

WaitAwaiter wait(double gameSeconds);        // game time: frozen while the time scale is 0
WaitAwaiter waitRealtime(double realSeconds);  // real time: runs on while paused
WaitAwaiter nextFrame();
WaitAwaiter until(std::function<bool()> condition);

// Hands a child routine to the scheduler; defined with the scheduler.
WaitAwaiter startChildRoutine(Routine&& child, Component* owner);

inline auto Routine::promise_type::await_transform(Routine&& child) {
  return startChildRoutine(std::move(child), owner);
}

}  // namespace engine
