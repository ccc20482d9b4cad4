// A customer's frame: browsing, queueing, leaving and waiting at the counter, in that order,
// and the place triggers that move the shared queue flags.
#include "game/shop/customer_handler.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/store/prefs.h"
#include "game/core/pref_constaint.h"
#include "game/core/station_stats.h"
#include "game/core/singleton.h"
#include "game/shop/customer_spawn_handler.h"
#include "game/shop/shop_links.h"
#include "game/shop/shop_position_manager.h"
#include "kits/tween/tween.h"

using namespace engine;
namespace K = PrefConstaint;

// Steers one shop customer from shelf to exit through a few flags that Update tests each frame.
// IsShopPostionDone ends browsing and opens queueing, DealDone ends queueing and starts the walk
// out, and FirstPosOccur keeps the counter countdown running. Trigger contacts and arrivals write
// both the customer's own flags and those in ShopPositionManager, through which customers keep out
// of each other's places. Walking and stopping switch the agent on and off, so an order to walk
// has to follow walk().
GS_NO_METHODS(CustomerHandler)

namespace {

// Arrivals are judged on the floor: the agent stands on the mesh, the markers on the floor.
float flatDistance(Vec3 a, Vec3 b) { return Vec3{a.x - b.x, 0, a.z - b.z}.length(); }

void show(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// The smoothing step of the countdown gauges: a fraction 2 × frame time of the way.
float approach(float from, float to) {
  // The clamp keeps a long frame from overshooting: at 0.1 s the value covers a fifth of the gap,
  // from 0.5 s upward it lands exactly on the target.
  const float t = std::clamp(2.0f * Time::deltaTime(), 0.0f, 1.0f);
  return from + (to - from) * t;
}

}  // namespace

void CustomerHandler::Awake() {
  agent = GetComponent<NavMeshAgent>();
  anim = GetComponent<Animator>();
  show(TimerImage.get(), false);
}

void CustomerHandler::Start() {
  // The countdown starts full here, so a TotalTime set before Start is the one that counts.
  TimeToWait = TotalTime;
  FirstPos = GameObject::FindWithTag("FirstPos");
  SecondPos = GameObject::FindWithTag("SecondPos");
  ThirdPos = GameObject::FindWithTag("ThirdPos");
  ShopPos = GameObject::FindWithTag("ShopPos");
  // The same tag marks the exit trigger that OnTriggerEnter tests.
  EndPos = GameObject::FindWithTag("EndPoss");
  p1 = GameObject::FindWithTag("P1");
  p2 = GameObject::FindWithTag("P2");
  p3 = GameObject::FindWithTag("P3");
  p4 = GameObject::FindWithTag("P4");
  p5 = GameObject::FindWithTag("P5");

  // One shelf for every two units of stock; the last shelf for anything beyond ten units.
  const int stock = Prefs::GetInt(K::Shop_stock);
  const int n = stock / 2;
  // Range excludes its upper end. Stock 7 gives n = 3 and shelves 0 to 2; stock 20 gives draws 0
  // to 9, of which 4 to 9 all become shelf 4. Stock 0 or 1 gives shelf 0.
  const int k = n > 0 ? std::min(Random::Range(0, n), 4) : 0;
  if (GameObject* s = shelf(k)) {
    if (agent) agent->SetDestination(s->transform().position());
    dest = &s->transform();
    heading_ = s;
  }
  // With nothing to buy the browse is skipped: the first Update goes straight to queue(), and the
  // shelf stays the destination only until a place is open.
  if (stock <= 0) IsShopPostionDone = true;
}

GameObject* CustomerHandler::shelf(int k) const {
  const Handle<GameObject>* shelves[] = {&p1, &p2, &p3, &p4, &p5};
  // Null for an index outside 0 to 4 as well as for a marker that was not found.
  return k >= 0 && k < 5 ? shelves[k]->get() : nullptr;
}

void CustomerHandler::Update() {
  // The order lets one frame carry a change through: a customer that takes the counter in queue()
  // starts its countdown in waitAtCounter() in the same frame.
  if (!IsShopPostionDone) browse();
  if (!DealDone && IsShopPostionDone) queue();
  if (DealDone) leave();
  if (FirstPosOccur) waitAtCounter();
}

// --- At the shelf ---------------------------------------------------------------------

void CustomerHandler::browse() {
  // Once stopped at the shelf, the tween callbacks finish the browse; without this return every
  // frame would start the turn again.
  if (browsing_) return;
  // With no agent the goal is the customer's own position, so the distance is 0 and it counts as
  // arrived.
  const Vec3 goal = agent ? agent->destination() : transform().position();
  if (flatDistance(goal, transform().position()) >= kShelfReach) {
    walk();
    return;
  }
  browsing_ = true;
  stop();
  // No shelf marker means nothing to face, so the customer may queue at once.
  if (!dest) {
    IsShopPostionDone = true;
    return;
  }
  // A quick turn to face the shelf, then a look along it.
  const Quat facing = dest->rotation();
  // The callbacks run up to 3.1 s later and the customer may be destroyed by then, so they hold a
  // handle and test it.
  Handle<CustomerHandler> self(this);
  tween::RotateTo(&gameObject(), facing, kTurnSeconds).setOnComplete([self, facing] {
    if (!self) return;
    // The second turn has the same target as the first and so serves as a three-second pause
    // before queueing opens.
    tween::RotateTo(&self->gameObject(), facing, kBrowseSeconds).setOnComplete([self] {
      if (self) self->IsShopPostionDone = true;
    });
  });
}

// --- In the queue ---------------------------------------------------------------------

void CustomerHandler::queue() {
  ShopPositionManager* m = ShopPositionManager::insatnce.get();
  if (!m) return;
  // A customer outside every trigger keeps away from a place whose trigger is entered; one that
  // has entered a trigger looks only at the Occur flags. Example: two customers head for place 1,
  // the first enters its trigger and sets FirstPosFree, and the second turns to place 2. The
  // branches run from the front, so a customer in place 2 moves up as soon as the shared
  // FirstPosOccur clears.
  if ((!m->FirstPosFree || GoToDestinaon) && !FirstPosOccur && !m->FirstPosOccur) {
    if (takePlace(FirstPos, kCounterReach)) {
      ShopLinks::SetTaskText("Customer Arrive Deal Him");
      const Vec3 facing{0, CounterYaw, 0};
      transform().setEulerAngles(facing);
      tween::Rotate(&gameObject(), facing, kTurnSeconds);
      // The own flag ends this customer's queueing and starts its wait; the shared one on the next
      // line bars the others. Both are cleared together in OnTriggerExit.
      FirstPosOccur = GoToDestinaon = true;
      m->FirstPosOccur = true;
      stop();
    }
  } else if ((!m->SecondPosFree || GoToDestinaon) && !FirstPosOccur && !SecondPosOccur && !m->SecondPosOccur) {
    if (takePlace(SecondPos, kPlaceReach)) {
      SecondPosOccur = GoToDestinaon = true;
      m->SecondPosOccur = true;
      stop();
      if (SecondPos) tween::RotateTo(&gameObject(), SecondPos->transform().rotation(), kTurnSeconds);
    }
  } else if ((!m->ThirdPosFree || GoToDestinaon) && !FirstPosOccur && !SecondPosOccur && !ThirdPosOccur &&
             !m->ThirdPosOccur) {
    if (takePlace(ThirdPos, kPlaceReach)) {
      ThirdPosOccur = GoToDestinaon = true;
      m->ThirdPosOccur = true;
      stop();
      if (ThirdPos) tween::RotateTo(&gameObject(), ThirdPos->transform().rotation(), kTurnSeconds);
    }
  }
  // Otherwise it stays where it is: in its place, or at its shelf with every place taken.
}

// Walks towards the place; true on the frame it is close enough to take it.
bool CustomerHandler::takePlace(const Handle<GameObject>& place, float reach) {
  // walk() comes first because it re-enables a stopped agent and clears heading_, without which
  // goTo() could take the order as already given. A missing marker never counts as reached.
  walk();
  goTo(place);
  return near(place, reach);
}

// --- Leaving and waiting ----------------------------------------------------------------

void CustomerHandler::leave() {
  if (FillImage) show(&FillImage->gameObject(), false);
  show(TimerImage.get(), false);
  // Runs every frame until the exit trigger removes the customer; walk() also wakes the agent that
  // stop() disabled at the counter.
  walk();
  goTo(EndPos);
}

void CustomerHandler::waitAtCounter() {
  GameObject* marker = ShopLinks::CustomerWaitingImg();
  // TimerStart is not reset here, so each customer gets a single countdown, starting from full
  // gauges.
  if (!TimerStart) {
    if (FillImage) FillImage->fillAmount = 1;
    StartCoroutine(Timer());
    TimerStart = true;
    show(marker, true);
    ShopLinks::SetCustomerWaitingFill(1);
  }
  // Shown again on every frame until DealStart is set, so hiding the gauge before that flag would
  // not last.
  if (!DealStart) {
    show(TimerImage.get(), true);
    if (FillImage) show(&FillImage->gameObject(), true);
  }
  if (!FillImage) return;
  // With 30 of 40 seconds left the target is 0.75; a TotalTime of zero gives an empty gauge
  // instead of a division by zero.
  const float target = TotalTime > 0 ? TimeToWait / TotalTime : 0;
  FillImage->fillAmount = approach(FillImage->fillAmount, target);
  // Starts from the value just written above, so the HUD gauge runs one smoothing step ahead of
  // the one over the head.
  ShopLinks::SetCustomerWaitingFill(approach(FillImage->fillAmount, target));
}

Routine CustomerHandler::Timer() {
  co_await wait(1.0);
  for (;;) {
    // A customer already on its way out (declined at the counter) is not fined again.
    if (DealDone) co_return;
    // From 40, the first second is taken off after 1 s and zero is reached after about 40 s; one
    // more wait follows, so the customer gives up at about 41 s.
    if (TimeToWait > 0) {
      TimeToWait -= 1;
      co_await wait(1.0);
      continue;
    }
    // From here Update stops queueing and calls leave(); the reputation loss and the tally happen
    // once, as the routine ends below.
    DealDone = true;
    ShopLinks::SetTaskText("Customer Has Left U");
    ShopLinks::AddInt(K::Rp, -kGiveUpReputation);
    StationStats::Count(Tally::CustomersLost);
    show(ShopLinks::CustomerWaitingImg(), false);
    co_return;
  }
}

// --- Trigger contacts -------------------------------------------------------------------

void CustomerHandler::OnTriggerEnter(Collider& other) {
  const GameObject& zone = other.gameObject();
  ShopPositionManager* m = ShopPositionManager::insatnce.get();
  if (zone.CompareTag("First") || zone.CompareTag("Second") || zone.CompareTag("Third")) {
    if (m) {
      if (zone.CompareTag("First")) m->FirstPosFree = true;
      if (zone.CompareTag("Second")) m->SecondPosFree = true;
      if (zone.CompareTag("Third")) m->ThirdPosFree = true;
    }
    // Set along with the shared flag because the customer's own entry has just marked the place as
    // entered; without it queue() would turn the customer away from the place it is stepping into.
    GoToDestinaon = true;
  } else if (zone.CompareTag("EndPoss")) {
    // The guard takes the customer off the spawner's count once, even if the exit is touched again
    // before the object is gone.
    if (!spawn) {
      if (CustomerSpawnHandler* s = CustomerSpawnHandler::instance.get()) --s->ActiveCustomers;
      spawn = true;
    }
    Destroy(&gameObject());
  }
}

void CustomerHandler::OnTriggerExit(Collider& other) {
  const GameObject& zone = other.gameObject();
  ShopPositionManager* m = ShopPositionManager::insatnce.get();
  if (zone.CompareTag("First")) {
    // Clearing the shared pair lets the next customer move up; clearing the own flag also ends
    // waitAtCounter().
    if (m) m->FirstPosFree = m->FirstPosOccur = false;
    FirstPosOccur = false;
  } else if (zone.CompareTag("Second")) {
    if (m) m->SecondPosFree = m->SecondPosOccur = false;
    SecondPosOccur = false;
  } else if (zone.CompareTag("Third")) {
    if (m) m->ThirdPosFree = m->ThirdPosOccur = false;
    ThirdPosOccur = false;
  }
}

// --- Walking ----------------------------------------------------------------------------

void CustomerHandler::walk() {
  NavMeshAgent* a = agent.get();
  // A disabled agent is the mark that stop() ran.
  if (a && !a->enabled()) {
    a->setEnabled(true);
    heading_ = nullptr;  // plan again from where it stands
  }
  if (Animator* an = anim.get()) an->SetBool("Walk", true);
  if (a) a->isStopped = false;
}

void CustomerHandler::stop() {
  // Stopped while still enabled and disabled last; walk() goes the other way round, enabling
  // before it lifts isStopped.
  if (NavMeshAgent* a = agent.get()) a->isStopped = true;
  if (Animator* an = anim.get()) an->SetBool("Walk", false);
  if (NavMeshAgent* a = agent.get()) a->setEnabled(false);
}

void CustomerHandler::goTo(const Handle<GameObject>& target) {
  // Called every frame, so a marker already headed for gets no second order; a marker that moves
  // afterwards is not followed.
  if (!target || !agent || heading_.get() == target.get()) return;
  agent->SetDestination(target->transform().position());
  heading_ = target;
}

bool CustomerHandler::near(const Handle<GameObject>& target, float reach) const {
  return target && flatDistance(target->transform().position(), transform().position()) < reach;
}
