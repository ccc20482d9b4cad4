// --autopilot: a player model that plays the game from whatever scene it starts in, through
// the same buttons, walking and looking a person uses. Its loops are asked in order of
// urgency; the first with something to do plays its plan to the end (or until a move cannot
// be made), then they are asked again. The invariants are checked every frame; at the end
// of the run the summary is printed.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot/invariants.h"
#include "app/autopilot/loop.h"
#include "app/autopilot/memory.h"
#include "app/autopilot/sight.h"
#include "app/autopilot/tally.h"
#include "app/core/session.h"

namespace app::autopilot {

class Autopilot {
 public:
  // Seconds a loop whose plan could not be played waits before it is asked again.
  static constexpr double kRetrySeconds = 3.0;

  explicit Autopilot(engine::Runtime& rt, std::FILE* trace = nullptr);
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  const Tally& tally() const { return tally_; }
  const Invariants& invariants() const { return invariants_; }
  std::string summary() const;

  // The frame's parts, called by the runtime's hooks.
  void beforeUpdate();
  void afterRoutines();
  void endOfFrame();

 private:
  void choose(const Sight& sight);
  void watchVisits(const Sight& sight);

  engine::Runtime& rt_;
  std::FILE* trace_;
  bool traceSteps_ = false;  // GS_AUTOPILOT_TRACE=2: every step of a plan as it begins
  Memory memory_;
  Tally tally_;
  Invariants invariants_;
  std::vector<std::unique_ptr<Loop>> loops_;
  std::vector<double> resting_;  // game time until which each loop is not asked
  Plan plan_;
  size_t step_ = 0;
  int playing_ = -1;  // the loop whose plan runs
  long long frame_ = 0;
  double time_ = 0;
  int lastCoins_ = -1;
  int sceneId_ = 0;
  std::vector<std::string> lastButtons_;
  // Visitors in the scene, each with its kind: 0 fuel car, 1 wash car, 2 shop customer.
  std::map<const void*, int> visitors_;
  // Vending customers in the scene, each with whether it has paid.
  std::map<const void*, bool> vendingCustomers_;
};

// --autopilot on a session: hooked in before the first frame, the summary and any broken
// invariant printed at the end. The run's exit code is 1 when an invariant broke.
class SessionAutopilot {
 public:
  void start(Session& session);
  int exitCode(int loopCode) const;

 private:
  std::shared_ptr<Autopilot> pilot_;
};

}  // namespace app::autopilot
