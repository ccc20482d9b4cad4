// Lifecycle order, scene loads, destruction and activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {
// Checks when the runtime calls components, by letting them write to one shared list and comparing
// that list with the expected order. Recorder adds its id and the callback's name, and counts its
// updates separately. The tests build objects directly or through a registered scene, then step
// the runtime, since starts, updates, scene loads and destruction happen in frames. The list is
// global and outlives a test, so the fixture empties it before each one, while the runtime is
// built anew with the fixture.
std::vector<std::string> g_events;

class Recorder : public Component {
  GS_COMPONENT(Recorder)
 public:
  std::string id;
  void Awake() override { g_events.push_back(id + ".Awake"); }
  void OnEnable() override { g_events.push_back(id + ".OnEnable"); }
  void Start() override { g_events.push_back(id + ".Start"); }
  // Counted and not listed, so the list does not grow with the number of frames stepped.
  void Update() override { ++updates; }
  void OnDisable() override { g_events.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(id + ".OnDestroy"); }
  int updates = 0;
};
GS_NO_METHODS(Recorder)

Recorder* addRecorder(const std::string& name, const std::string& id) {
  auto* r = GameObject::Create(name)->AddComponent<Recorder>();
  // The id is set after AddComponent returns, so a callback that ran inside that call would be
  // listed with an empty id. During a scene load waking waits for the builder to finish, so the
  // ids are in place.
  r->id = id;
  return r;
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  Runtime rt;
};

TEST_F(LifecycleTest, SceneLoadRunsEveryAwakeBeforeAnyStart) {
  rt.registerScene("A", [] {
    addRecorder("a", "a");
    addRecorder("b", "b");
  });
  rt.loadSceneNow("A");
  // Built objects wake together, after the builder has set their fields.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
  rt.step(0.1f);
  // Guards the two index reads below, and shows that the step added the two starts and nothing
  // else.
  ASSERT_EQ(g_events.size(), 6u);
  EXPECT_EQ(g_events[4], "a.Start");
  EXPECT_EQ(g_events[5], "b.Start");
}

TEST_F(LifecycleTest, LoadingASceneEndsTheOldOneButKeepsSurvivors) {
  Recorder* kept = nullptr;
  rt.registerScene("A", [&] {
    addRecorder("old", "old");
    kept = addRecorder("kept", "kept");
    DontDestroyOnLoad(&kept->gameObject());
  });
  rt.registerScene("B", [] { addRecorder("new", "new"); });
  rt.loadSceneNow("A");
  rt.step(0.1f);
  // The raw pointer cannot tell whether its object has died. The handle turns false when it has,
  // so it can be tested after the load.
  Handle<Recorder> keptH(kept);
  g_events.clear();
  SceneManager::LoadScene("B");
  EXPECT_EQ(rt.activeSceneName(), "A") << "a load waits for the end of the frame";
  rt.step(0.1f);
  EXPECT_EQ(rt.activeSceneName(), "B");
  EXPECT_NE(GameObject::Find("new"), nullptr);
  EXPECT_EQ(GameObject::Find("old"), nullptr);
  EXPECT_TRUE(keptH) << "an object marked to survive scene loads survives";
  // The old scene is taken down completely before the new one wakes. The kept object has no entry
  // at all: it is neither disabled nor woken a second time.
  std::vector<std::string> expect{"old.OnDisable", "old.OnDestroy", "new.Awake", "new.OnEnable"};
  EXPECT_EQ(g_events, expect);
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndHandlesGoNull) {
  Recorder* r = addRecorder("x", "x");
  Handle<Recorder> h(r);
  Handle<GameObject> go(&r->gameObject());
  rt.step(0.1f);
  Destroy(&r->gameObject());
  EXPECT_TRUE(h) << "still alive until the end of the frame";
  rt.step(0.1f);
  EXPECT_FALSE(h);
  EXPECT_FALSE(go);
  EXPECT_EQ(GameObject::Find("x"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyRunsOnGameTime) {
  Recorder* r = addRecorder("x", "x");
  Handle<Recorder> h(r);
  Destroy(&r->gameObject(), 1.0f);
  // Nine frames reach 0.9 s of game time, just short of the 1 s delay; the next one reaches it.
  rt.stepFrames(9, 0.1f);
  EXPECT_TRUE(h);
  rt.step(0.1f);
  EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivatedAndChildrenFollowParents) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child");
  // The child's own switch is still on. It counts as inactive because its parent is off, so the
  // component added next must not wake.
  child->transform().SetParent(&parent->transform());
  auto* r = child->AddComponent<Recorder>();
  r->id = "c";
  EXPECT_TRUE(g_events.empty()) << "no Awake on an inactive object";
  // Both callbacks run inside this call, with no step needed. The id was set while the object
  // slept, so they are listed under "c".
  parent->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  rt.step(0.1f);
  EXPECT_EQ(r->updates, 1);
  parent->SetActive(false);
  rt.step(0.1f);
  EXPECT_EQ(r->updates, 1) << "no Update while the parent is off";
  EXPECT_EQ(g_events.back(), "c.OnDisable");
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStartOrUpdateUntilEnabled) {
  Recorder* r = addRecorder("x", "x");
  // Switched off before the first step, so Start is still owed and must come after enabling,
  // exactly once.
  r->setEnabled(false);
  rt.stepFrames(3, 0.1f);
  EXPECT_EQ(r->updates, 0);
  r->setEnabled(true);
  rt.step(0.1f);
  EXPECT_EQ(r->updates, 1);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "x.Start"), 1);
}

// Changes the set of objects from inside an update, which would upset a walk that reads the live
// list. The spawned pointer doubles as a guard, so one object is made however many frames run.
class Spawner : public Component {
  GS_COMPONENT(Spawner)
 public:
  void Update() override {
    // Creating and destroying during the walk: the new one is not visited this frame.
    if (!spawned) spawned = addRecorder("late", "late");
    if (victim) {
      Destroy(&victim->gameObject());
      // Cleared at once, because the object is freed at the end of the frame and the next Update
      // would otherwise use a dead pointer.
      victim = nullptr;
    }
  }
  Recorder* spawned = nullptr;
  Recorder* victim = nullptr;
};
GS_NO_METHODS(Spawner)

TEST_F(LifecycleTest, ObjectsCreatedDuringAWalkAreQueuedNotVisited) {
  auto* s = GameObject::Create("s")->AddComponent<Spawner>();
  rt.step(0.1f);
  ASSERT_NE(s->spawned, nullptr);
  // The new object exists after this frame but has not been updated, even though its maker ran in
  // the same walk.
  EXPECT_EQ(s->spawned->updates, 0);
  rt.step(0.1f);
  EXPECT_EQ(s->spawned->updates, 1) << "started at the next frame, then updated";
}

TEST_F(LifecycleTest, TemplatesBuildAFreshSubtreeAtAPlace) {
  ObjectTemplate tpl{"Car", [] {
                       GameObject* root = GameObject::Create("Car");
                       GameObject* door = GameObject::Create("Door");
                       door->transform().SetParent(&root->transform());
                       // A local offset, so the door's place in the world shows whether the root's
                       // position and rotation reach its children.
                       door->transform().setLocalPosition({1, 0, 0});
                       return root;
                     }};
  GameObject* a = Instantiate(tpl, {10, 0, 0}, Quat::Euler(0, 90, 0));
  GameObject* b = Instantiate(tpl, {20, 0, 0});
  EXPECT_NE(a, b);
  Transform* door = a->transform().Find("Door");
  ASSERT_NE(door, nullptr);
  // A quarter turn about the y axis takes the door's offset (1, 0, 0) to (0, 0, -1); adding the
  // root's (10, 0, 0) gives (10, 0, -1). The second car is not turned, so its door is at 20 + 1 =
  // 21.
  EXPECT_TRUE(NearlyEqual(door->position(), {10, 0, -1}, 1e-4f));
  EXPECT_TRUE(NearlyEqual(b->transform().Find("Door")->position(), {21, 0, 0}, 1e-4f));
}

}  // namespace
