// The local push-messaging service.
#include "kits/device/push_messaging.h"

#include "kits/device/later.h"

namespace device {

// Everything goes through the current runtime's single PushMessaging service, and callbacks run
// later through Later, not inside the call that caused them. A check that ends as Available also
// releases the registration token, once per service, to the handlers subscribed by then.
const char* dependencyStatusName(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "?";
}

PushMessaging& PushMessaging::get() { return engine::Runtime::current().service<PushMessaging>(); }

void PushMessaging::SubscribeTokenReceived(std::function<void(const TokenReceivedEventArgs&)> fn) {
  get().onToken_.push_back(std::move(fn));
}

void PushMessaging::SubscribeMessageReceived(std::function<void(const MessageReceivedEventArgs&)> fn) {
  get().onMessage_.push_back(std::move(fn));
}

void PushMessaging::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  PushMessaging& self = get();
  // The status is fixed here, so a failDependencies call made before the deferred answer runs
  // affects the next check, not this one.
  DependencyStatus status = self.forced_;
  Later::after(0, [&self, status, done = std::move(done)] {
    done(status);
    if (status != DependencyStatus::Available || self.tokenSent_) return;
    self.tokenSent_ = true;
    // A token that names this machine's local service; nothing is registered anywhere.
    TokenReceivedEventArgs args{"local-desktop"};
    // Handlers are called from a copy because one of them may subscribe another, and growing the
    // vector would invalidate the loop.
    auto copy = self.onToken_;
    for (auto& fn : copy) fn(args);
  });
}

void PushMessaging::deliverMessage(const std::string& from) {
  MessageReceivedEventArgs args{from};
  Later::after(0, [this, args] {
    auto copy = onMessage_;
    for (auto& fn : copy) fn(args);
  });
}

}  // namespace device
