// Listener lists of widgets (a button's click, a slider's new value): each listener is a
// component's method named in its class's table, checked when bound, or a function.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine::ui {

namespace detail {
// Stops the program when `method` is not in the target's table: a scene that binds a
// name its class does not have is broken, and should fail where it is built.
void checkBinding(const Component* target, std::string_view method);
void callBound(Component& target, const std::string& method);
}  // namespace detail

template <class... Args>
class UiEventOf {
 public:
  using Fn = std::function<void(Args...)>;

  void AddListener(Component* target, std::string_view method) {
    detail::checkBinding(target, method);
    listeners_.push_back({Handle<Component>(target), std::string(method), {}});
  }
  void AddListener(Fn fn) { listeners_.push_back({{}, {}, std::move(fn)}); }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Named listeners whose component is gone are skipped. A listener may change the list;
  // the call goes to the listeners there were when it started.
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (const Listener& l : copy) {
      if (l.fn) {
        l.fn(args...);
      } else if (Component* c = l.target.get()) {
        detail::callBound(*c, l.method);
      }
    }
  }

  // "Class.method" for every named listener, in order (scripted play, tests).
  std::vector<std::string> boundNames() const {
    std::vector<std::string> out;
    for (const Listener& l : listeners_)
      if (!l.fn)
        out.push_back(l.target ? std::string(l.target->typeName()) + "." + l.method : l.method);
    return out;
  }

 private:
  struct Listener {
    Handle<Component> target;
    std::string method;
    Fn fn;
  };
  std::vector<Listener> listeners_;
};

using UiEvent = UiEventOf<>;

}  // namespace engine::ui
