// The base of the daily reward calendar: one instance for the run (a second one destroys
// itself), and the calendar's own clock, set from the device clock and ticked by frames.
#pragma once

#include <string>

#include "engine/core/device_clock.h"
#include "engine/core/engine.h"
#include "game/rewards/callback_list.h"
#include "game/rewards/date_forms.h"

template <class T>
class DailyRewardsCore : public engine::Component {
 public:
  bool isSingleton = true;
  engine::Micros now = 0;  // the calendar's current moment (device clock, UTC)
  bool isInitialized = false;
  CallbackList<bool, std::string> onInitialize;  // (error, message)

  // The calendar of the run: the one in the scene, or a new hidden one.
  static T* instance() {
    if (T* live = live_.get()) return live;
    if (T* found = engine::FindObjectOfType<T>(true)) return found;
    engine::GameObject* holder = engine::GameObject::Create(std::string(T::kTypeName));
    return holder->template AddComponent<T>();
  }

  void Awake() override {
    if (!isSingleton) return;
    T* self = static_cast<T*>(this);
    if (live_ && live_.get() != self) {
      engine::Destroy(&this->gameObject());
      return;
    }
    live_ = self;
    engine::DontDestroyOnLoad(&this->gameObject());
  }

  void InitializeDate() {
    now = engine::DeviceClock::current().utcNowMicros();
    isInitialized = true;
  }
  void RefreshTime() { now = engine::DeviceClock::current().utcNowMicros(); }
  void TickTime() {
    if (isInitialized) now += engine::toMicros(engine::Time::unscaledDeltaTime());
  }
  // The local time zone's offset now, for the stored form of a moment.
  int localOffsetSeconds() const { return engine::DeviceClock::current().utcOffsetSeconds(now); }

  // A span's hours, minutes and seconds components, two digits each.
  static std::string GetFormattedTime(engine::Micros span) { return date_forms::FormatSpan(span); }

  static bool isLive(const T* t) { return live_.get() == t; }

 protected:
  static inline engine::Handle<T> live_;
};
