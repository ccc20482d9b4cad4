// Push messaging start-up.
#include "game/ads/push_messaging_init.h"

#include "kits/device/crash_report.h"

// Awake subscribes the two static handlers and Start then asks for a dependency check, whose
// callback either logs the failure or makes uncaught exceptions count as fatal.
GS_NO_METHODS(PushMessagingInit)

void PushMessagingInit::Awake() {
  device::PushMessaging::SubscribeTokenReceived(&PushMessagingInit::OnTokenReceived);
  device::PushMessaging::SubscribeMessageReceived(&PushMessagingInit::OnMessageReceived);
}

void PushMessagingInit::Start() {
  // The lambda captures nothing, so a late answer does not need this component to be alive.
  device::PushMessaging::CheckAndFixDependenciesAsync([](device::DependencyStatus status) {
    if (status != device::DependencyStatus::Available) {
      engine::Log::Error(std::string("Could not resolve all push messaging dependencies: ") +
                         device::dependencyStatusName(status));
      // The crash reporter keeps its setting here, and the subscriptions from Awake stay.
      return;
    }
    device::CrashReporter::setReportUncaughtExceptionsAsFatal(true);
  });
}

void PushMessagingInit::OnTokenReceived(const device::TokenReceivedEventArgs& token) {
  engine::Log::Info("Received Registration Token: " + token.Token);
}

void PushMessagingInit::OnMessageReceived(const device::MessageReceivedEventArgs& e) {
  engine::Log::Info("Received a new message from: " + e.From);
}
