// For tests of the menu that are not about its rewards: a player who claimed the day's
// calendar reward an hour ago, so the calendar window stays shut, and a time address on
// the local machine where nothing listens, so no test ever reaches out to the network.
#pragma once

#include <cstdint>

#include "app/core/options.h"
#include "engine/core/device_clock.h"
#include "engine/store/prefs.h"
#include "kits/web/addresses.h"

namespace test_support {

inline constexpr std::int64_t kQuietDay = 1'780'315'200'000'000;  // 2026-06-01 12:00:00 UTC
inline constexpr const char* kClaimedAnHourBefore = "2026-06-01T11:00:00.0000000+00:00";
inline constexpr const char* kNoTimeEndpoint = "http://127.0.0.1:9/now";

// For a session started from options.
inline void quietRewards(app::Options& o) {
  o.deviceTime = kQuietDay;
  o.timeUrl = kNoTimeEndpoint;
  app::PrefWrite claimed;
  claimed.kind = app::PrefWrite::Kind::Text;
  claimed.key = "LastRewardTime";
  claimed.text = kClaimedAnHourBefore;
  o.prefs.push_back(claimed);
  app::PrefWrite day;
  day.kind = app::PrefWrite::Kind::Int;
  day.key = "LastReward";
  day.i = 1;
  o.prefs.push_back(day);
}

// For a runtime of a test's own: keep the returned clock installed for the test.
class QuietRewards {
 public:
  QuietRewards() : scoped_(clock_) {
    engine::Prefs::SetString("LastRewardTime", kClaimedAnHourBefore);
    engine::Prefs::SetInt("LastReward", 1);
    web::SetAddress("time", kNoTimeEndpoint);
  }
  ~QuietRewards() { web::ClearAddresses(); }
  engine::ManualDeviceClock& clock() { return clock_; }

 private:
  engine::ManualDeviceClock clock_{kQuietDay, 0};
  engine::ScopedDeviceClock scoped_;
};

}  // namespace test_support
