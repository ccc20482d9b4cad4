// Start-up of the push-messaging service, which also switches on crash reporting of
// uncaught exceptions. Tokens and messages are only logged.
#pragma once

#include "engine/core/engine.h"
#include "kits/device/push_messaging.h"

class PushMessagingInit : public engine::Component {
  GS_COMPONENT(PushMessagingInit)
 public:
  void Awake() override;
  void Start() override;
  static void OnTokenReceived(const device::TokenReceivedEventArgs& token);
  static void OnMessageReceived(const device::MessageReceivedEventArgs& e);
};
