// The daily reward timer's clock: the date and time of day from the time endpoint on the
// web, so that a changed device clock does not bring the reward sooner. One for the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

class TimeManager : public engine::Component {
  GS_COMPONENT(TimeManager)
 public:
  static inline engine::Handle<TimeManager> sharedInstance;
  // The address's name among the run's settings (the command line's --time-url).
  static constexpr std::string_view kAddressName = "time";
  static const char* const kDefaultUrl;
  static constexpr int kTimeoutMs = 5000;
  static constexpr std::size_t kMaxReplyBytes = 256;

  std::string _url;  // empty: the run's setting, else the built-in address
  int timeoutMs = kTimeoutMs;
  std::string _timeData;
  std::string _currentDate;
  std::string _currentTime;

  void Awake() override;
  void Start() override;

  // One request to the endpoint, run to its end (a timed sequence; "getTime" by name).
  engine::Routine getTime();
  void getTimeByName();
  int getCurrentDateNow() const { return dayNumber_; }
  std::string getCurrentTimeNow() const { return _currentTime; }

  // Whether the last finished request gave a well-formed time; why not, when it did not.
  bool timeKnown() const { return known_; }
  const std::string& lastError() const { return lastError_; }
  // Requests finished so far, and the seconds of day of the last good reply.
  int checks() const { return checks_; }
  int secondsOfDay() const { return secondsOfDay_; }

 private:
  void apply(bool ok, const std::string& text, const std::string& error);
  bool known_ = false;
  int dayNumber_ = 0;
  int secondsOfDay_ = 0;
  int checks_ = 0;
  std::string lastError_;
};
