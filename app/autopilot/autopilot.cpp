// The autopilot's frame: choose, play a step, watch the visits, check the invariants.
#include "app/autopilot/autopilot.h"

#include <cstdlib>

#include "app/autopilot/loops.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/fuel/car_manager.h"
#include "game/shop/customer_handler.h"
#include "game/vending/vending_customer.h"

namespace app::autopilot {

namespace {

// Carries the runtime's three frame hooks to the pilot. The pointer is not owned: Autopilot's
// constructor sets it and its destructor clears it, and while it is null the hooks do nothing.
class PilotFrames : public engine::System {
 public:
  explicit PilotFrames(engine::Runtime&) {}
  void earlyUpdate() override {
    if (pilot) pilot->beforeUpdate();
  }
  void update() override {
    if (pilot) pilot->afterRoutines();
  }
  void endFrame() override {
    if (pilot) pilot->endOfFrame();
  }
  Autopilot* pilot = nullptr;
};

// Where the player stands and what the aim's ray rests on, for the trace of a plan given up.
std::string aimNote(engine::Runtime& rt) {
  // Without a raycast manager or its camera there is no aim to describe, and the note is empty.
  const PlayerRaycastManager* aim = PlayerRaycastManager::instance.get();
  const engine::Camera* cam = aim ? aim->cam.get() : nullptr;
  if (!cam) return {};
  const engine::Vec3 at = Sight(rt).playerAt();
  const engine::Transform& t = cam->transform();
  engine::RaycastHit hit;
  char note[200];
  // The ray runs 50 m whatever the player's reach, and the note prints both distance and reach, so
  // the trace tells a target too far away from one not aimed at.
  if (engine::Physics::Raycast(t.position(), t.forward(), 50.0f, aim->Intractable, hit)) {
    const engine::GameObject* go = hit.gameObject();
    std::snprintf(note, sizeof note, " (player at %.1f %.1f, aim on %s [%s] at %.1f m, reach %.1f m)", at.x, at.z,
                  go ? go->name().c_str() : "?", go ? go->tag().c_str() : "", hit.distance, aim->raycastlength);
  } else {
    std::snprintf(note, sizeof note, " (player at %.1f %.1f, aim on nothing)", at.x, at.z);
  }
  return note;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

}  // namespace

Autopilot::Autopilot(engine::Runtime& rt, std::FILE* trace) : rt_(rt), trace_(trace) {
  const char* level = std::getenv("GS_AUTOPILOT_TRACE");
  // Steps are traced only with a trace file and a level of 2 or more; text that is not a number
  // reads as 0 and leaves just the plans traced.
  traceSteps_ = trace_ && level && std::atoi(level) >= 2;
  // The order here is the urgency: choose() scans from the front and takes the first plan offered.
  // The loops keep a reference to memory_, so it must outlive them.
  loops_.push_back(frontEndLoop());
  loops_.push_back(popUpLoop());
  loops_.push_back(washLoop(memory_));
  loops_.push_back(fuelLoop(memory_));
  loops_.push_back(shopLoop(memory_));
  loops_.push_back(taskChainLoop(memory_));
  loops_.push_back(restockLoop(memory_));
  loops_.push_back(washUnlockLoop(memory_));
  loops_.push_back(vendingLoop(memory_));
  loops_.push_back(trashLoop(memory_));
  // One entry for each loop under the same index; a loop added after this line would have no
  // entry.
  resting_.assign(loops_.size(), 0);
  rt.service<PilotFrames>().pilot = this;
}

Autopilot::~Autopilot() {
  // The runtime may already be gone or replaced, so only its address is compared before it is
  // used. The hook is cleared only if it still points here, which leaves a later pilot's hook
  // alone.
  if (engine::Runtime::exists() && &engine::Runtime::current() == &rt_)
    if (auto* hook = rt_.findService<PilotFrames>(); hook && hook->pilot == this) hook->pilot = nullptr;
}

// Leaves playing_ at -1 when no loop has a plan, so the loops are asked again next frame.
void Autopilot::choose(const Sight& sight) {
  const bool waterGun = sight.shown("WashCanvas");
  for (size_t i = 0; i < loops_.size(); ++i) {
    // A loop that failed at 10.0 s rests until 13.0 s and is asked again from then on. With the
    // wash canvas up, only loops that can play with the gun in hand are asked.
    if (resting_[i] > time_ || (waterGun && !loops_[i]->withWaterGun())) continue;
    Plan p = loops_[i]->next(sight, tally_);
    if (p.empty()) continue;
    plan_ = std::move(p);
    step_ = 0;
    playing_ = static_cast<int>(i);
    if (trace_) std::fprintf(trace_, "autopilot %.1f: %s: %s\n", time_, loops_[i]->name(), plan_.front().what.c_str());
    return;
  }
}

void Autopilot::beforeUpdate() {
  // When the game's own delta is zero the unscaled one is used, so waits and rests still run out
  // and a paused game can be resumed. time_ can therefore run ahead of the engine's time.
  const double dt = engine::toSeconds(rt_.clock().frameDelta > 0 ? rt_.clock().frameDelta : rt_.clock().unscaledFrameDelta);
  time_ += dt;
  if (rt_.activeSceneId() != sceneId_) {
    // A new scene: whatever was under way belonged to the old one.
    sceneId_ = rt_.activeSceneId();
    plan_.clear();
    playing_ = -1;
    // Back to no baseline, so the first coin reading in the new scene is not booked as earned or
    // spent. Clearing the visitors likewise keeps the old scene's from being counted as lost.
    lastCoins_ = -1;
    visitors_.clear();
    vendingCustomers_.clear();
    memory_.served.clear();
  }
  invariants_.checkCounters(rt_, frame_);
  Sight sight(rt_);
  if (trace_) {
    auto buttons = sight.clickableButtons();
    if (buttons != lastButtons_) {
      std::fprintf(trace_, "autopilot %.1f: [%s] buttons: %s | task: %s\n", time_, rt_.activeSceneName().c_str(),
                   joined(buttons).c_str(), sight.taskLine().c_str());
      lastButtons_ = std::move(buttons);
    }
  }
  if (playing_ < 0) choose(sight);
  if (playing_ < 0) return;
  while (step_ < plan_.size()) {
    const Progress p = plan_[step_].tick(dt);
    if (p == Progress::Busy) return;
    // The step's reason has gone, which is no failure: the plan is dropped without being tallied,
    // and its loop need not rest.
    if (p == Progress::Over) {
      if (trace_) std::fprintf(trace_, "autopilot %.1f: %s: nothing left to do at: %s\n", time_, loops_[playing_]->name(), plan_[step_].what.c_str());
      break;
    }
    if (p == Progress::Failed) {
      if (trace_)
        std::fprintf(trace_, "autopilot %.1f: %s gave up at: %s%s\n", time_, loops_[playing_]->name(),
                     plan_[step_].what.c_str(), aimNote(rt_).c_str());
      ++tally_.plansFailed;
      ++tally_.givenUpAt[std::string(loops_[playing_]->name()) + ": " + plan_[step_].what];
      // Without the rest the same loop could offer the same plan on the next frame and keep the
      // less urgent loops from their turn.
      resting_[playing_] = time_ + kRetrySeconds;
      break;
    }
    ++step_;
    // One move a frame, so the game answers each (the aim sees the new view, a panel opens).
    if (step_ < plan_.size()) {
      if (traceSteps_) std::fprintf(trace_, "autopilot %.1f: %s: then %s\n", time_, loops_[playing_]->name(), plan_[step_].what.c_str());
      return;
    }
  }
  // Reached when the plan is finished, over or failed; the next choice is made on the following
  // frame.
  plan_.clear();
  playing_ = -1;
}

void Autopilot::afterRoutines() { invariants_.checkRoutines(rt_, frame_); }

void Autopilot::endOfFrame() {
  // Counted up before checkFrame, so a break found there carries a number one higher than one
  // found earlier in the same frame.
  ++frame_;
  Sight sight(rt_);
  const Gauges g = sight.gauges();
  invariants_.checkFrame(rt_, frame_);
  tally_.invariantsChecked = invariants_.checks();
  tally_.invariantsBroken = static_cast<int>(invariants_.breaks().size());
  if (sight.scene() != "DeserScene") return;
  watchVisits(sight);
  // Only the frame's net change is seen. A rise from 200 to 250 during a fuel plan books 50 under
  // "fuel", or under "other" if no plan is playing by now; a fall from 250 to 150 adds 100 to
  // spent.
  if (lastCoins_ >= 0 && g.coins != lastCoins_) {
    const int delta = g.coins - lastCoins_;
    if (delta > 0)
      tally_.earned[playing_ >= 0 ? loops_[playing_]->name() : "other"] += delta;
    else
      tally_.spent -= delta;
  }
  lastCoins_ = g.coins;
  tally_.levelReached = g.level;
  tally_.stationOpen = memory_.stationOpen;
}

// A visit ends when an object seen last frame is missing or inactive now. Objects are known by
// address alone, and the stored addresses are compared but never followed, since their objects may
// be destroyed.
void Autopilot::watchVisits(const Sight&) {
  std::map<const void*, int> now;
  for (CarManager* c : rt_.findObjectsOfType<CarManager>(false))
    if (c->gameObject().activeInHierarchy()) now[&c->gameObject()] = c->WashingCar ? 1 : 0;
  for (CustomerHandler* c : rt_.findObjectsOfType<CustomerHandler>(false))
    if (c->gameObject().activeInHierarchy()) now[&c->gameObject()] = 2;
  for (const auto& [who, kind] : visitors_) {
    if (now.count(who)) continue;
    // Erasing both asks whether a loop had marked the visitor as served and uses the mark up, so a
    // later object at the same address does not inherit it.
    const bool served = memory_.served.erase(who) > 0;
    if (kind == 2)
      ++(served ? tally_.customersServed : tally_.customersLost);
    else if (kind == 0)
      ++(served ? tally_.carsServed : tally_.carsLost);
    else
      ++(served ? tally_.washesDone : tally_.washesLost);
  }
  visitors_ = std::move(now);

  std::map<const void*, bool> vending;
  for (VendingCustomer* v : rt_.findObjectsOfType<VendingCustomer>(false)) {
    const void* who = &v->gameObject();
    vending[who] = v->PurcasheDone;
    if (v->PurcasheDone) {
      auto was = vendingCustomers_.find(who);
      // Counts the change to paid, not the state: a customer who stays for many frames after
      // paying counts once, and one first seen already paid counts too.
      if (was == vendingCustomers_.end() || !was->second) ++tally_.vendingPurchases;
    }
  }
  vendingCustomers_ = std::move(vending);
}

std::string Autopilot::summary() const {
  std::string out = tally_.summary(time_);
  for (const std::string& b : invariants_.breaks()) out += "autopilot: invariant broken: " + b + "\n";
  return out;
}

void SessionAutopilot::start(Session& session) {
  if (!session.options().autopilot) return;
  // Any value of the variable, even an empty one, turns the trace on. It goes to stderr, apart
  // from the summary on stdout.
  std::FILE* trace = std::getenv("GS_AUTOPILOT_TRACE") ? stderr : nullptr;
  pilot_ = std::make_shared<Autopilot>(session.runtime(), trace);
  // The callback holds its own share of the pilot, which keeps it alive until the summary is
  // printed.
  session.atShutdown([pilot = pilot_](Session&) {
    std::fputs(pilot->summary().c_str(), stdout);
    std::fflush(stdout);
  });
}

int SessionAutopilot::exitCode(int loopCode) const {
  // A failure code from the loop wins over the invariants: 3 stays 3 even with a broken rule,
  // while 0 becomes 1.
  if (loopCode != 0 || !pilot_) return loopCode;
  return pilot_->invariants().breaks().empty() ? 0 : 1;
}

}  // namespace app::autopilot
