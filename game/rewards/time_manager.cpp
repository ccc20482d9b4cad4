// The time source. A reply that is not exactly the endpoint's form, or that came with an
// error status, leaves the time unknown: the timer never guesses a date.
#include "game/rewards/time_manager.h"

#include <memory>
#include <optional>

#include "game/core/singleton.h"
#include "game/rewards/time_reply.h"
#include "kits/web/addresses.h"
#include "kits/web/web_request.h"

#ifndef GS_TIME_ENDPOINT_URL
#define GS_TIME_ENDPOINT_URL "https://time.gasstation.games/now"
#endif

const char* const TimeManager::kDefaultUrl = GS_TIME_ENDPOINT_URL;

GS_METHODS(TimeManager, {"getTime", &TimeManager::getTimeByName})

void TimeManager::Awake() {
  if (!instance_field::FirstOneWinsCopiesDestroyed(sharedInstance, this)) return;
  if (_url.empty()) _url = web::Address(kAddressName, kDefaultUrl);
}

void TimeManager::Start() { getTimeByName(); }

void TimeManager::getTimeByName() { StartCoroutine(getTime()); }

engine::Routine TimeManager::getTime() {
  // The routine may run as a child of a caller's sequence: it checks that this manager is
  // still there before it writes anything.
  engine::Handle<TimeManager> self(this);
  auto reply = std::make_shared<std::optional<web::Reply>>();
  web::GetOptions options;
  options.timeoutMs = timeoutMs;
  options.maxBytes = kMaxReplyBytes;
  web::Get(_url, [reply](const web::Reply& r) { *reply = r; }, options);
  auto arrived = [reply] { return reply->has_value(); };
  co_await engine::until(arrived);
  if (!self) co_return;
  const web::Reply& r = **reply;
  apply(r.ok, r.text, r.error);
}

void TimeManager::apply(bool ok, const std::string& text, const std::string& error) {
  ++checks_;
  _timeData = text;
  std::optional<TimeReply> t = ok ? ParseTimeReply(text) : std::nullopt;
  known_ = t.has_value();
  if (known_) {
    _currentDate = t->date;
    _currentTime = t->time;
    dayNumber_ = t->dayNumber;
    secondsOfDay_ = t->secondsOfDay;
    lastError_.clear();
    return;
  }
  _currentDate.clear();
  _currentTime.clear();
  dayNumber_ = 0;
  secondsOfDay_ = 0;
  lastError_ = ok ? "the reply is not a date and time: '" + text.substr(0, 40) + "'" : error;
  engine::Log::Warning("TimeManager: no time from " + _url + ": " + lastError_);
}
