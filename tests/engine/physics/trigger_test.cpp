// Trigger contacts: enter / stay / exit order and counts, which pairs report, who receives
// them, and exits when a collider goes away.
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using TriggerTest = PhysicsTest;

// Moves colliders in and out of trigger zones and checks the contacts that ContactLog writes down.
// The own list of a log shows what one object heard, while g_contacts shows the delivery order
// across all objects, so tests clear it before the part they want to examine. Contacts are found
// while a step runs, but switching off, deactivating or destroying a collider delivers the exit
// right away. The tables for pairs and for ways of leaving run one test body over many setups.
TEST_F(TriggerTest, CarDrivenThroughAZoneEntersOnceStaysEveryStepAndExitsOnce) {
  makeZone("Pump", {0, 0, 0}, {4, 2, 4}, "GasStation");
  // At 5 m/s the car moves 0.1 m a step, so the odd 0.05 keeps it from ever stopping with its
  // faces exactly on the zone's. It overlaps from z -3.95 to 3.95, which is 80 steps: one enter
  // and 79 stays.
  GameObject* car = makeCar("Car", {0, 0, -10.05f}, {0, 0, 5});
  // The car (4 long) overlaps the zone (4 long) while |z| < 4; count those steps ourselves.
  int overlapping = 0, firstOverlap = -1, lastOverlap = -1;
  for (int i = 0; i < 200; ++i) {
    steps(1);
    float z = car->transform().position().z;
    if (std::fabs(z) < 4.0f - 1e-3f) {
      if (firstOverlap < 0) firstOverlap = i;
      lastOverlap = i;
      ++overlapping;
    }
  }
  ASSERT_GT(overlapping, 10);
  auto* zoneLog = GameObject::Find("Pump")->GetComponent<ContactLog>();
  auto* carLog = car->GetComponent<ContactLog>();
  for (ContactLog* log : {zoneLog, carLog}) {
    EXPECT_EQ(log->count("enter"), 1);
    // The first overlapping step sends enter in place of stay, hence one less.
    EXPECT_EQ(log->count("stay"), overlapping - 1) << "a stay on every overlapping step after the enter";
    EXPECT_EQ(log->count("exit"), 1);
    ASSERT_FALSE(log->own.empty());
    EXPECT_EQ(log->own.front().rfind("enter", 0), 0u);
    EXPECT_EQ(log->own.back().rfind("exit", 0), 0u);
  }
  EXPECT_EQ(zoneLog->own.front(), "enter Car");
  EXPECT_EQ(carLog->own.front(), "enter Pump");
  EXPECT_EQ(carLog->otherTags.front(), "GasStation");
  EXPECT_EQ(zoneLog->otherTags.front(), "Car");
  // Had the overlap been broken, a single enter and exit would be the wrong expectation.
  EXPECT_EQ(lastOverlap - firstOverlap + 1, overlapping) << "one unbroken overlap";
}

TEST_F(TriggerTest, ContactArrivesOnTheStepTheBodyGetsThereNotAFrameLater) {
  makeZone("Zone", {0, 0, 0}, {2, 2, 2});
  GameObject* car = makeCar("Car", {0, 0, -10});
  // Runs once with the car far away, so the jump that follows is made by a body the world already
  // knows.
  steps(1);
  car->transform().setPosition({0, 0, 0});
  steps(1);
  // The whole list is compared, so an extra stay or a second enter on the same step would fail
  // too. The zone was created first and is told first.
  EXPECT_EQ(g_contacts, (std::vector<std::string>{"Zone enter Car", "Car enter Zone"}));
  car->transform().setPosition({0, 0, 10});
  g_contacts.clear();
  steps(1);
  EXPECT_EQ(g_contacts, (std::vector<std::string>{"Zone exit Car", "Car exit Zone"}));
}

// Which overlapping pairs report a contact.
struct PairCase {
  const char* name;
  // Builds two overlapping things near the origin; contacts are checked on "A"'s log.
  void (*build)();
  // True when A should hear about B. Just one side is checked here; other tests cover the order of
  // both.
  bool reports;
};

// Every box sits at the origin, so any two of them overlap and only the kind of pair decides
// whether a contact is reported.
GameObject* namedBox(const char* name, bool trigger) {
  GameObject* go = makeBox(name, {0, 0, 0}, {1, 1, 1}, trigger);
  go->AddComponent<ContactLog>();
  return go;
}

// A pair reports when at least one side is a trigger and the two do not belong to the same body or
// object. Neither side needs a Rigidbody, as the first two cases show.
const PairCase kPairCases[] = {
    {"trigger_vs_static_solid", [] { namedBox("A", true); namedBox("B", false); }, true},
    {"trigger_vs_static_trigger", [] { namedBox("A", true); namedBox("B", true); }, true},
    {"trigger_vs_kinematic_body",
     [] {
       namedBox("A", true);
       namedBox("B", false)->AddComponent<Rigidbody>()->isKinematic = true;
     },
     true},
    {"trigger_on_a_body_vs_zone_trigger",
     [] {
       namedBox("A", true)->AddComponent<Rigidbody>()->isKinematic = true;
       namedBox("B", true);
     },
     true},
    {"trigger_vs_character_body",
     [] {
       namedBox("A", true);
       GameObject* p = GameObject::Create("B");
       // Without gravity the character stays inside the box for all three steps.
       p->AddComponent<CharacterBody>()->useGravity = false;
     },
     true},
    {"solid_vs_solid_never",
     [] {
       namedBox("A", false);
       namedBox("B", false)->AddComponent<Rigidbody>()->isKinematic = true;
     },
     false},
    {"trigger_child_vs_its_own_body_never",
     [] {
       GameObject* car = namedBox("B", false);
       car->AddComponent<Rigidbody>()->isKinematic = true;
       GameObject* sensor = namedBox("A", true);
       // Once it is a child, the sensor belongs to the car's body, so the two overlapping boxes
       // are parts of one thing.
       sensor->transform().SetParent(&car->transform());
     },
     false},
    {"two_triggers_on_one_object_never",
     [] {
       GameObject* a = namedBox("A", true);
       // Larger than the first box and around the same centre, so the two surely overlap.
       addBox(a, {2, 2, 2}, true);
     },
     false},
};

class TriggerPairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairTest, ReportsOrNot) {
  GetParam().build();
  steps(3);
  auto* a = GameObject::Find("A")->GetComponent<ContactLog>();
  if (GetParam().reports) {
    EXPECT_EQ(a->count("enter"), 1);
    EXPECT_EQ(a->count("stay"), 2);
    // The pair counts once, although either side may be told about it.
    EXPECT_EQ(world().contactCount(), 1);
  } else {
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(a->own.empty()) << a->own.front();
    EXPECT_EQ(world().contactCount(), 0);
  }
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, TriggerPairTest, ::testing::ValuesIn(kPairCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, TouchingFacesOrAlmostTouchingDoNotCount) {
  makeZone("Zone", {0, 0, 0}, {2, 2, 2});
  // The car is 2 m from centre to front and the zone 1 m, so the faces meet at z 3. The two
  // positions lie 0.01 m on either side of that.
  GameObject* car = makeCar("Car", {0, 0, 3.01f});  // 0.01 apart: boxes' margins overlap
  steps(2);
  EXPECT_TRUE(car->GetComponent<ContactLog>()->own.empty());
  car->transform().setPosition({0, 0, 2.99f});
  steps(1);
  EXPECT_EQ(car->GetComponent<ContactLog>()->own, (std::vector<std::string>{"enter Zone"}));
}

TEST_F(TriggerTest, ShapesOtherThanBoxesOverlapExactly) {
  GameObject* zone = makeZone("Zone", {0, 0, 0}, {2, 2, 2});
  GameObject* ball = GameObject::Create("Ball");
  ball->AddComponent<SphereCollider>()->radius = 0.5f;
  ball->AddComponent<Rigidbody>()->isKinematic = true;
  // Near the zone's corner: the boxes around the shapes overlap, the shapes do not.
  ball->transform().setPosition({1.4f, 1.4f, 1.4f});
  GameObject* pole = GameObject::Create("Pole");
  auto* cap = pole->AddComponent<CapsuleCollider>();
  cap->radius = 0.3f;
  cap->height = 3;
  // Lying down, half its length of 3 carries the end past the zone's face at x 1. Upright, with a
  // radius of 0.3, it would stop at 1.95 and miss.
  cap->direction = 0;  // lying along x
  pole->transform().setPosition({2.25f, 0, 0});
  steps(1);
  EXPECT_EQ(zone->GetComponent<ContactLog>()->own, (std::vector<std::string>{"enter Pole"}));
  ball->transform().setPosition({1.2f, 1.2f, 1.2f});
  steps(1);
  EXPECT_EQ(zone->GetComponent<ContactLog>()->count("enter", "Ball"), 1);
}

TEST_F(TriggerTest, ChildColliderContactsReachTheBodysObjectAndNameTheChild) {
  GameObject* zone = makeZone("Zone", {0, 0, 0}, {2, 2, 2}, "GasStation");
  GameObject* car = makeCar("Car", {0, 0, -20});
  GameObject* sensor = GameObject::Create("Sensor");
  sensor->transform().SetParent(&car->transform());
  sensor->transform().setLocalPosition({0, 0, 3});
  addBox(sensor, {1, 1, 1}, true);
  sensor->AddComponent<ContactLog>();
  steps(1);
  // Only the sensor reaches the zone.
  car->transform().setPosition({0, 0, -3.2f});
  steps(1);
  // Both the child and the object with the body hear of the contact, but the zone is told the name
  // of the collider that touched it, not of the body.
  EXPECT_EQ(car->GetComponent<ContactLog>()->own, (std::vector<std::string>{"enter Zone"}));
  EXPECT_EQ(sensor->GetComponent<ContactLog>()->own, (std::vector<std::string>{"enter Zone"}));
  EXPECT_EQ(zone->GetComponent<ContactLog>()->own, (std::vector<std::string>{"enter Sensor"}));
  // Then the car's own box as well: a second pair, named by its own collider.
  car->transform().setPosition({0, 0, -1.8f});
  steps(1);
  EXPECT_EQ(zone->GetComponent<ContactLog>()->count("enter", "Car"), 1);
  EXPECT_EQ(zone->GetComponent<ContactLog>()->count("stay", "Sensor"), 1);
}

TEST_F(TriggerTest, ContactsOfABodysChildStopReachingItWhenTheChildGetsItsOwnBody) {
  GameObject* car = makeCar("Car", {0, 0, 0});
  GameObject* driver = GameObject::Create("Driver");
  driver->transform().SetParent(&car->transform());
  driver->transform().setLocalPosition({2.5f, 0, 0});
  driver->AddComponent<CapsuleCollider>();
  driver->AddComponent<ContactLog>();
  // Spans x 2 to 3, out of reach of the car's own box, which ends at 0.9. Whatever the car hears
  // about the door comes from the driver's capsule.
  makeZone("Door", {2.5f, 0, 0}, {1, 1, 1});
  steps(1);
  EXPECT_EQ(car->GetComponent<ContactLog>()->count("enter", "Door"), 1);
  // The capsule changes owner in the middle of a contact. The pair of colliders is still the same,
  // so it goes on with stays and only the list of receivers changes.
  auto* rb = driver->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  // Drops the enter from the first step, so the check below sees just what arrives after the
  // change.
  car->GetComponent<ContactLog>()->own.clear();
  steps(2);
  EXPECT_TRUE(car->GetComponent<ContactLog>()->own.empty()) << "the driver's body now owns its contacts";
  EXPECT_EQ(driver->GetComponent<ContactLog>()->count("stay", "Door"), 2);
  EXPECT_EQ(driver->GetComponent<ContactLog>()->count("exit"), 0) << "a new owner is no new contact";
}

TEST_F(TriggerTest, ExitsComeBeforeEntersAndContactsFollowCreationOrder) {
  // Z1 and Z2 both touch the car but not each other (zones touching zones report too).
  makeZone("Z1", {0, 0, -0.75f}, {2, 2, 1});
  makeZone("Z2", {0, 0, 0.75f}, {2, 2, 1});
  makeZone("Far", {0, 0, 10}, {2, 2, 2});
  GameObject* car = makeCar("Car", {0, 0, 0});
  // Cut down from 4 m, the car reaches z -0.5 to 0.5 and overlaps both zones by 0.25, while the
  // zones stay 0.5 apart.
  car->GetComponent<BoxCollider>()->size = {1, 1, 1};
  steps(1);
  EXPECT_EQ(g_contacts, (std::vector<std::string>{"Z1 enter Car", "Car enter Z1", "Z2 enter Car", "Car enter Z2"}));
  g_contacts.clear();
  // One jump ends two contacts and starts a third in the same step, so the order between exits and
  // enters becomes visible.
  car->transform().setPosition({0, 0, 10});
  steps(1);
  EXPECT_EQ(g_contacts, (std::vector<std::string>{"Z1 exit Car", "Car exit Z1", "Z2 exit Car", "Car exit Z2",
                                                  "Far enter Car", "Car enter Far"}));
}

// Ways a collider leaves while it overlaps a zone; each sends exit at once, to the sides
// that are still active.
struct LeaveCase {
  const char* name;
  // Takes both objects so that one signature fits every case; a case ignores the one it does not
  // need.
  void (*leave)(GameObject* car, GameObject* zone);
  std::vector<std::string> expect;
};

// Switching off just the collider leaves both objects active, so both hear the exit. A deactivated
// or destroyed object hears nothing, and only the other side is told.
const LeaveCase kLeaveCases[] = {
    {"car_collider_switched_off",
     [](GameObject* car, GameObject*) { car->GetComponent<BoxCollider>()->setEnabled(false); },
     {"Zone exit Car", "Car exit Zone"}},
    {"car_deactivated", [](GameObject* car, GameObject*) { car->SetActive(false); }, {"Zone exit Car"}},
    {"car_destroyed_now", [](GameObject* car, GameObject*) { DestroyImmediate(car); }, {"Zone exit Car"}},
    {"zone_switched_off",
     [](GameObject*, GameObject* zone) { zone->GetComponent<BoxCollider>()->setEnabled(false); },
     {"Zone exit Car", "Car exit Zone"}},
    {"zone_deactivated", [](GameObject*, GameObject* zone) { zone->SetActive(false); }, {"Car exit Zone"}},
};

class TriggerLeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, SendsExitAtOnceAndNothingAfter) {
  GameObject* zone = makeZone("Zone", {0, 0, 0}, {4, 2, 4}, "Counter");
  GameObject* car = makeCar("Car", {0, 0, 0});
  steps(2);
  ASSERT_EQ(zone->GetComponent<ContactLog>()->own, (std::vector<std::string>{"enter Car", "stay Car"}));
  g_contacts.clear();
  // Called between steps, so whatever arrives here was sent by the change itself.
  GetParam().leave(car, zone);
  EXPECT_EQ(g_contacts, GetParam().expect) << "delivered before any further step";
  g_contacts.clear();
  // The pair must be gone from the world's records as well, or the next step would send a stay or
  // a second exit.
  steps(3);
  EXPECT_TRUE(g_contacts.empty());
  EXPECT_EQ(world().contactCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTest, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, AColliderSwitchedBackOnInsideEntersAgain) {
  GameObject* zone = makeZone("Zone", {0, 0, 0}, {4, 2, 4});
  GameObject* car = makeCar("Car", {0, 0, 0});
  steps(1);
  car->GetComponent<BoxCollider>()->setEnabled(false);
  steps(1);
  // The earlier contact ended with the exit, so the overlap counts as a new one and starts with
  // enter instead of stay.
  car->GetComponent<BoxCollider>()->setEnabled(true);
  steps(1);
  EXPECT_EQ(zone->GetComponent<ContactLog>()->own,
            (std::vector<std::string>{"enter Car", "exit Car", "enter Car"}));
}

TEST_F(TriggerTest, DestroyAtTheEndOfTheFrameSendsExitThen) {
  GameObject* zone = makeZone("Zone", {0, 0, 0}, {4, 2, 4}, "EndPos");
  GameObject* car = makeCar("Car", {0, 0, 0});
  steps(1);
  // Destruction waits for the end of the frame. The next step still runs with the car in place and
  // sends a stay, and the exit follows when the car is removed.
  Destroy(car);
  EXPECT_EQ(zone->GetComponent<ContactLog>()->count("exit"), 0) << "the car still exists this frame";
  steps(1);
  EXPECT_EQ(zone->GetComponent<ContactLog>()->count("exit", "Car"), 1);
  EXPECT_EQ(zone->GetComponent<ContactLog>()->count("stay", "Car"), 1);
}

// Game code reacts to a contact by switching colliders off, even the one that touched it.
class SwitchOffOnEnter : public Component {
  GS_COMPONENT(SwitchOffOnEnter)
 public:
  // Switches the other collider off before its own. As a switch sends exits at once, this callback
  // causes further callbacks while it is still running.
  void OnTriggerEnter(Collider& other) override {
    other.setEnabled(false);
    // The object may have no BoxCollider, so the result is checked first.
    if (auto* own = GetComponent<BoxCollider>()) own->setEnabled(false);
  }
};
GS_NO_METHODS(SwitchOffOnEnter)

TEST_F(TriggerTest, SwitchingCollidersOffInsideACallbackEndsTheirPendingContacts) {
  // Two zones that do not touch each other, both touching the car.
  GameObject* zone = makeZone("Zone", {0, 0, -2}, {4, 2, 1});
  // Added after the zone's ContactLog. The expected list starts with the enter, so the log has to
  // hear it before this component ends the contact.
  zone->AddComponent<SwitchOffOnEnter>();
  // Spans z 1.5 to 2.5 and meets the car's other end, so a second contact is waiting when the
  // first callback switches the car off.
  makeZone("Other", {0, 0, 2}, {4, 2, 1});
  makeCar("Car", {0, 0, 0});
  steps(1);
  // Zone's enter switched Car off: the contact it had just announced exits at once, the
  // car's enter with Other, queued in the same step, is never sent (nor its exit), and the
  // car's own side of the Zone contact is not sent either. Then Zone switched itself off.
  EXPECT_EQ(g_contacts, (std::vector<std::string>{"Zone enter Car", "Zone exit Car", "Car exit Zone"}));
  g_contacts.clear();
  steps(2);
  EXPECT_TRUE(g_contacts.empty());
  EXPECT_EQ(world().contactCount(), 0);
}

TEST_F(TriggerTest, ABodyAsleepInAZoneKeepsStaying) {
  makeGround();
  // The zone's underside is at y 0, level with the ground's top. Touching faces do not count, so
  // the ground adds no contact of its own.
  GameObject* zone = makeZone("Zone", {0, 1, 0}, {4, 2, 4});
  GameObject* crate = makeBox("Crate", {0, 0.6f, 0}, {1, 1, 1});
  auto* rb = crate->AddComponent<Rigidbody>();
  steps(300);
  ASSERT_TRUE(rb->IsSleeping()) << "the crate has come to rest";
  auto* log = zone->GetComponent<ContactLog>();
  int stays = log->count("stay", "Crate");
  steps(10);
  // One stay for each of the 10 steps: sleeping bodies must not be left out when contacts are
  // reported.
  EXPECT_EQ(log->count("stay", "Crate"), stays + 10);
  EXPECT_EQ(log->count("exit", "Crate"), 0);
}

TEST_F(TriggerTest, SceneLoadsBuildTheShapesAndUnloadsEndTheirContacts) {
  rt.registerScene("Station", [] {
    makeZone("Pump", {0, 0, 0}, {4, 2, 4}, "GasStation");
    makeCar("Car", {0, 0, 0});
    GameObject* player = GameObject::Create("Player");
    player->transform().setPosition({0, 1, 10});
    player->AddComponent<CharacterBody>();
    player->AddComponent<ContactLog>();
    // Keeps the player through the change of scene, so the world has to carry its body over while
    // the rest of the station goes.
    DontDestroyOnLoad(player);
  });
  rt.registerScene("Menu", [] { makeZone("Button", {0, 0, 10}, {1, 1, 1}); });
  // Loads at once, unlike LoadScene further down, so the first step already runs with the station
  // in place.
  rt.loadSceneNow("Station");
  steps(1);
  EXPECT_EQ(g_contacts, (std::vector<std::string>{"Pump enter Car", "Car enter Pump"}));
  g_contacts.clear();
  rt.LoadScene("Menu");
  steps(1);
  // The station's objects ended with their scene; the kept player is still a body, and
  // meets the new scene's zone.
  EXPECT_EQ(world().colliderCount(), 2);
  // The load waits for the frame's end, so its step still ran; then the pump ended first,
  // and only the car, still alive then, heard of it.
  EXPECT_EQ(g_contacts, (std::vector<std::string>{"Pump stay Car", "Car stay Pump", "Car exit Pump"}));
  g_contacts.clear();
  steps(1);
  // The player was created long before the button and is therefore told first. It overlaps the
  // button already, but the contact is found by the first step after the load.
  EXPECT_EQ(g_contacts, (std::vector<std::string>{"Player enter Button", "Button enter Player"}));
}

TEST_F(TriggerTest, ADisabledReceiverHearsNothingButItsSiblingsDo) {
  GameObject* zone = makeZone("Zone", {0, 0, 0}, {4, 2, 4});
  auto* second = zone->AddComponent<ContactLog>();
  // Turns off the first log, the one makeZone added; the collider itself stays on. Contacts are
  // still found and handed to the other components of the object.
  zone->GetComponent<ContactLog>()->setEnabled(false);
  makeCar("Car", {0, 0, 0});
  steps(2);
  EXPECT_TRUE(zone->GetComponent<ContactLog>()->own.empty());
  EXPECT_EQ(second->own, (std::vector<std::string>{"enter Car", "stay Car"}));
}

}  // namespace
}  // namespace physics_test
