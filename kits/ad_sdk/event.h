// A list of subscribers an SDK raises an event to; every event is raised between frames on
// the thread that runs the game.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace ad_sdk {

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  void operator+=(Fn fn) { subscribers_.push_back(std::move(fn)); }
  void clear() { subscribers_.clear(); }
  int subscriberCount() const { return static_cast<int>(subscribers_.size()); }

  // A subscriber may subscribe others; they hear the next raise, not this one.
  void raise(Args... args) const {
    auto copy = subscribers_;
    for (auto& fn : copy) fn(args...);
  }

 private:
  std::vector<Fn> subscribers_;
};

}  // namespace ad_sdk
