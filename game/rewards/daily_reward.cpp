// The timer button's states: "CLAIM REWARD" and shaking when a claim is due, "NOT READY"
// while the waiting period runs, "NO CONNECTION" while the endpoint cannot tell the time.
#include "game/rewards/daily_reward.h"

#include <string>

#include "engine/store/prefs.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/frontend/sound/audio_clips_source.h"
#include "game/frontend/sound/sound_manager.h"
#include "game/rewards/time_manager.h"
#include "game/rewards/time_reply.h"
#include "kits/tween/tween.h"

GS_METHODS(dailyReward, {"rewardClicked", &dailyReward::rewardClicked}, {"CheckTime", &dailyReward::CheckTime})

void dailyReward::Start() {
  if (engine::Prefs::GetString(kTimerKey).empty()) {
    enableButton();  // the first reward needs no clock
  } else {
    disableButton(kNotReadyCaption);
    CheckTime();
  }
}

void dailyReward::Update() {
  if (!_timerIsReady || _timerComplete || _endTime.count() <= 0) return;
  if (engine::Prefs::GetString(kTimerKey).empty()) return;
  _value -= engine::Time::deltaTime() / static_cast<float>(_endTime.count());
  if (_value <= 0) {
    // The endpoint has the final word on whether the period is over.
    CheckTime();
    _timerComplete = true;
  }
}

void dailyReward::rewardClicked() {
  if (timerButton) tween::Kill(&timerButton->gameObject(), true);
  MonetizationManagerMediation& ads = AdFacade();
  ads.ShowRewardedVideoMediation();
  ads.adId = kRewardRoute;
  Sfx::Play(&AudioClipsSource::GenericButtonClip);
  engine::Prefs::SetString(kTimerKey, kStandby);
  CheckTime();
}

void dailyReward::CheckTime() {
  if (check_) StopCoroutine(check_);
  asking_ = false;
  check_ = StartCoroutine(checkTime());
}

bool dailyReward::checking() const {
  return check_ && engine::Runtime::current().routineRunning(check_);
}

engine::Routine dailyReward::checkTime() {
  for (;;) {
    disableButton(noTime_ ? kNoTimeCaption : kNotReadyCaption);
    if (TimeManager* tm = TimeManager::sharedInstance.get()) {
      asking_ = true;
      engine::Routine fetch = tm->getTime();
      co_await std::move(fetch);
      asking_ = false;
    }
    TimeManager* tm = TimeManager::sharedInstance.get();
    if (tm && tm->timeKnown()) {
      noTime_ = false;
      applyTime(*tm);
      co_return;
    }
    noTime_ = true;
    disableButton(kNoTimeCaption);
    co_await engine::waitRealtime(kRetrySeconds);
  }
}

void dailyReward::applyTime(const TimeManager& tm) {
  std::string timer = engine::Prefs::GetString(kTimerKey);
  int day = tm.getCurrentDateNow();
  if (timer.empty()) {
    enableButton();
    return;
  }
  // A claim just made, or a stored time that does not read as one, starts from this check.
  if (timer == kStandby || !ParseTimeOfDay(timer)) {
    engine::Prefs::SetString(kTimerKey, tm._currentTime);
    engine::Prefs::SetInt(kDateKey, day);
    setUpWaitingPeriod(tm);
    return;
  }
  int claimedDay = engine::Prefs::GetInt(kDateKey);
  if (day > claimedDay)
    enableButton();  // a later day has begun
  else if (day == claimedDay)
    setUpWaitingPeriod(tm);
  // An earlier day than the claim's changes nothing.
}

void dailyReward::setUpWaitingPeriod(const TimeManager& tm) {
  using std::chrono::seconds;
  _startTime = seconds(ParseTimeOfDay(engine::Prefs::GetString(kTimerKey)).value_or(tm.secondsOfDay()));
  _endTime = seconds((hours * 60 + minutes) * 60 + this->seconds);
  seconds elapsed = seconds(tm.secondsOfDay()) - _startTime;
  _remainingTime = _endTime - elapsed;
  _value = _endTime.count() > 0 ? static_cast<float>(_remainingTime.count()) / static_cast<float>(_endTime.count()) : 0;
  if (elapsed >= _endTime) {
    _timerComplete = true;
    enableButton();
  } else {
    _timerComplete = false;
    disableButton(kNotReadyCaption);
    _timerIsReady = true;
  }
}

void dailyReward::enableButton() {
  if (timerButton) {
    timerButton->interactable = true;
    engine::GameObject* go = &timerButton->gameObject();
    tween::Kill(go);
    tween::Shake(go, 1.0f, kShakeSeconds, 10, 90, true).setLoops(-1);
  }
  if (timeLabel) timeLabel->text = std::string(kReadyCaption);
}

void dailyReward::disableButton(std::string_view caption) {
  if (timerButton) {
    timerButton->interactable = false;
    tween::Kill(&timerButton->gameObject(), true);
  }
  if (timeLabel) timeLabel->text = std::string(caption);
}
