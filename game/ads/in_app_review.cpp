// The review request and the station's timed prompt.
#include "game/ads/in_app_review.h"

#include <memory>

#include "engine/store/prefs.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"

GS_METHODS(InAppReview, {"RateUs", &InAppReview::RateUs}, {"InitReview", &InAppReview::InitReview})
GS_METHODS(rateusManager, {"ShowRateUsPannel", &rateusManager::ShowRateUsPannel})

void InAppReview::Awake() {
  if (!instance_field::FirstOneWinsCopiesDestroyed(Instance, this)) return;
  engine::DontDestroyOnLoad(&gameObject());
}

InAppReview& InAppReview::Get() {
  if (!Instance) engine::GameObject::Create("InAppReview")->AddComponent<InAppReview>();
  return *Instance;
}

void InAppReview::RateUs() { InitReview(); }

void InAppReview::InitReview() { StartCoroutine(reviewRequest()); }

engine::Routine InAppReview::reviewRequest() {
  // Each request asks with a fresh client; the ticket lives only until its launch. The
  // answers land in shared state, since this routine may end before they come.
  struct Answers {
    bool requested = false;
    bool launched = false;
    std::optional<device::ReviewTicket> ticket;
    std::string error;
  };
  auto answers = std::make_shared<Answers>();
  device::ReviewService::setReviewPage(reviewPage);
  device::ReviewService::RequestReviewFlow([answers](std::optional<device::ReviewTicket> t, std::string e) {
    answers->ticket = t;
    answers->error = std::move(e);
    answers->requested = true;
  });
  // Awaitables as named locals: GCC 12 mishandles temporaries inside co_await.
  Answers* a = answers.get();
  engine::WaitAwaiter requested = engine::until([a] { return a->requested; });
  co_await requested;
  if (!answers->error.empty() || !answers->ticket) co_return;  // ends silently
  _playReviewInfo = answers->ticket;
  device::ReviewService::LaunchReviewFlow(*_playReviewInfo, [answers] { answers->launched = true; });
  engine::WaitAwaiter launched = engine::until([a] { return a->launched; });
  co_await launched;
  _playReviewInfo.reset();
}

void rateusManager::Awake() { instance_field::LastOneWins(instance, this); }

void rateusManager::Start() {
  bool chainDone = engine::Prefs::GetInt(PrefConstaint::All_task_done) == 1;
  Invoke("ShowRateUsPannel", chainDone ? kAfterChainSeconds : kDuringChainSeconds);
}

void rateusManager::ShowRateUsPannel() { InAppReview::Get().RateUs(); }
