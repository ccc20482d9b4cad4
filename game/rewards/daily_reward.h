// The daily reward timer: a claim button usable once per waiting period, timed by the time
// endpoint's clock only. A claim asks for a rewarded video (its reward is paid on route 1)
// and stores "Standby" until the endpoint's time of the claim is known.
#pragma once

#include <chrono>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

class TimeManager;

class dailyReward : public engine::Component {
  GS_COMPONENT(dailyReward)
 public:
  static constexpr std::string_view kTimerKey = "_timer";
  static constexpr std::string_view kDateKey = "_date";
  static constexpr std::string_view kStandby = "Standby";
  static constexpr std::string_view kReadyCaption = "CLAIM REWARD";
  static constexpr std::string_view kNotReadyCaption = "NOT READY";
  // While the endpoint cannot be asked: no claim, the stored one kept, asked again later.
  static constexpr std::string_view kNoTimeCaption = "NO CONNECTION";
  static constexpr double kRetrySeconds = 30;
  static constexpr int kRewardRoute = 1;
  static constexpr float kShakeSeconds = 3;

  engine::Handle<engine::ui::Text> timeLabel;
  engine::Handle<engine::ui::Button> timerButton;
  int hours = 0, minutes = 0, seconds = 0;
  bool _timerComplete = false;
  bool _timerIsReady = false;
  std::chrono::seconds _startTime{0};
  std::chrono::seconds _endTime{0};
  std::chrono::seconds _remainingTime{0};
  float _value = 1;

  void Start() override;
  void Update() override;

  void rewardClicked();
  // The time check, a timed sequence ("CheckTime" by name); a new one replaces a running one.
  void CheckTime();
  bool checking() const;
  // The last check could not learn the time and a retry is waiting.
  bool timeUnavailable() const { return noTime_; }
  // A check's request to the endpoint is out.
  bool asking() const { return asking_; }

 private:
  engine::Routine checkTime();
  void applyTime(const TimeManager& tm);
  void setUpWaitingPeriod(const TimeManager& tm);
  void enableButton();
  void disableButton(std::string_view caption);
  engine::RoutineId check_;
  bool noTime_ = false;
  bool asking_ = false;
};
