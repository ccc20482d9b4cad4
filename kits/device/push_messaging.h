// Push messaging on the desktop: a local service that never talks to a server. Once its
// dependencies check out it hands the game a local registration token; messages arrive
// only when a test delivers one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace device {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
const char* dependencyStatusName(DependencyStatus s);

struct TokenReceivedEventArgs {
  std::string Token;
};
struct MessageReceivedEventArgs {
  std::string From;
};

class PushMessaging : public engine::System {
 public:
  explicit PushMessaging(engine::Runtime&) {}
  static PushMessaging& get();

  static void SubscribeTokenReceived(std::function<void(const TokenReceivedEventArgs&)> fn);
  static void SubscribeMessageReceived(std::function<void(const MessageReceivedEventArgs&)> fn);
  // Checks (and would fix) what the service needs; the answer comes between frames.
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);

  // Failures and messages on demand.
  void failDependencies(DependencyStatus status) { forced_ = status; }
  void deliverMessage(const std::string& from);

 private:
  std::vector<std::function<void(const TokenReceivedEventArgs&)>> onToken_;
  std::vector<std::function<void(const MessageReceivedEventArgs&)>> onMessage_;
  DependencyStatus forced_ = DependencyStatus::Available;
  bool tokenSent_ = false;
};

}  // namespace device
