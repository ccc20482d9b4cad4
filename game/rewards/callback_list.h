// A callback the calendar raises (initialised, prize claimed): components subscribe while
// enabled and unsubscribe when disabled; a subscriber that was destroyed is skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

template <class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;

  std::uint64_t Subscribe(const engine::Object* owner, Fn fn) {
    std::uint64_t id = next_++;
    entries_.push_back({id, owner ? owner->lifeToken() : nullptr, owner != nullptr, std::move(fn)});
    return id;
  }
  void Unsubscribe(std::uint64_t id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  int count() const { return static_cast<int>(entries_.size()); }

  // To the subscribers there were when it started, in subscription order.
  void Raise(Args... args) const {
    auto copy = entries_;
    for (const Entry& e : copy)
      if (!e.owned || (e.life && e.life->alive)) e.fn(args...);
  }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<engine::LifeToken> life;
    bool owned;
    Fn fn;
  };
  std::vector<Entry> entries_;
  std::uint64_t next_ = 1;
};
