// The store's review prompt: asked for by the main menu's RATE US and once per station
// visit after a delay. Whether a card shows is the review service's decision; the game gets
// no answer.
#pragma once

#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "kits/device/review.h"

class InAppReview : public engine::Component {
  GS_COMPONENT(InAppReview)
 public:
  static inline engine::Handle<InAppReview> Instance;

  std::optional<device::ReviewTicket> _playReviewInfo;
  // The game's review page (scene data of the release).
  std::string reviewPage = "https://example.com/games/gas-station/review";

  void Awake() override;
  void RateUs();
  void InitReview();

  // The review component of the run, made on first use when no scene holds one.
  static InAppReview& Get();

 private:
  engine::Routine reviewRequest();
};

// The station's timed prompt: 90 s after the scene starts when the task chain is done,
// else 240 s.
class rateusManager : public engine::Component {
  GS_COMPONENT(rateusManager)
 public:
  static inline engine::Handle<rateusManager> instance;
  static constexpr float kAfterChainSeconds = 90;
  static constexpr float kDuringChainSeconds = 240;

  void Awake() override;
  void Start() override;
  void ShowRateUsPannel();
};
