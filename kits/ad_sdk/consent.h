// The simulated consent service of the second network: it learns whether a consent form
// is needed, shows its own form on the player's screen when it is, keeps the player's
// answer in the saved progress, and says whether ads may be requested.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/runtime.h"

namespace ad_sdk::consent {

struct RequestParameters {
  bool TagForUnderAgeOfConsent = false;
};
struct FormError {
  std::string Message;
};
using Done = std::function<void(std::optional<FormError>)>;

enum class Status { Unknown, Required, Obtained };

// The player's stored answer.
inline constexpr const char* kAnswerKey = "AdConsentAnswer";
enum Answer : int { NotAsked = 0, Allowed = 1, Refused = 2 };

class ConsentInformation : public engine::System {
 public:
  explicit ConsentInformation(engine::Runtime& rt) : rt_(rt) {}
  static ConsentInformation& get();

  static void Update(const RequestParameters& params, Done done);
  static bool CanRequestAds();
  static Status ConsentStatus() { return get().status_; }
  // Forgets the stored answer, so the form comes again.
  static void Reset();

  // Failures on demand.
  void failNextUpdate(std::string message) { updateFailure_ = std::move(message); }
  void failNextForm(std::string message) { formFailure_ = std::move(message); }

 private:
  friend class ConsentForm;
  friend class ConsentPanel;
  engine::Runtime& rt_;
  Status status_ = Status::Unknown;
  std::optional<std::string> updateFailure_, formFailure_;
  Done pendingForm_;
};

class ConsentForm {
 public:
  static void LoadAndShowConsentFormIfRequired(Done done);
};

// The form on screen: two buttons, "ConsentAllowButton" and "ConsentRefuseButton".
class ConsentPanel : public engine::Component {
  GS_COMPONENT(ConsentPanel)
 public:
  static ConsentPanel* current();
  void Allow();
  void Refuse();

 private:
  friend class ConsentForm;
  static void open();
  void answer(Answer a);
  bool answered_ = false;
  float oldTimeScale_ = 1;
};

}  // namespace ad_sdk::consent
