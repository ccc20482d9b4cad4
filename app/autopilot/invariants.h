// The rules the whole game keeps however it is played, checked once a frame during an
// autopilot run: the counters in range (coins and reputation after the HUD's frame, since
// the HUD clamps them and rolls reputation into levels), no more shop customers than
// the shop admits, no car, customer or trash piece left in the scene past its visit, and
// no routine left running for an object that has gone. A break is reported once per rule
// with the frame and the state at that moment.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace app::autopilot {

class Invariants {
 public:
  // Seconds a count may disagree with its spawner (a visit ending over a few frames).
  static constexpr double kSettleSeconds = 2.0;

  // After the HUD's frame: the counters and the objects.
  // At the start of a frame: coins and reputation as the last HUD frame left them.
  void checkCounters(const engine::Runtime& rt, long long frame);
  // At the end of a frame: the other counters and the objects.
  void checkFrame(const engine::Runtime& rt, long long frame);
  // After the frame's routines have run.
  void checkRoutines(const engine::Runtime& rt, long long frame);

  long long checks() const { return checks_; }
  const std::vector<std::string>& breaks() const { return breaks_; }

 private:
  void broken(const std::string& rule, long long frame, const std::string& state);

  long long checks_ = 0;
  std::vector<std::string> breaks_;
  std::vector<std::string> brokenRules_;
  double carsOffSince_ = -1, customersOffSince_ = -1;
  std::map<const void*, double> leavingSince_;  // washed cars counted out, since when
  std::map<const void*, double> flyingSince_;   // picked trash pieces on their way to the basket
  int lastDeadOwners_ = 0;
  bool coinsOut_ = false, rpOut_ = false;
};

}  // namespace app::autopilot
