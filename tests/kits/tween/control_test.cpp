// Killing tweens, targets that die mid-tween, game time against real time, and shakes.
#include <cmath>
#include <string>
#include <vector>

#include "tween_fixture.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

// Kill without the completing flag leaves values where they are and drops the callbacks. A frame
// of the fixture lasts 0.1 s, so after three frames the linear move stands at 3 of 10.
TEST_F(TweenTest, KillWithoutCompletingStopsWhereItIsAndSkipsTheCallback) {
  GameObject* go = make();
  GameObject* other = make("other");
  bool called = false, otherCalled = false;
  tween::Move(go, {10, 0, 0}, 1.0f).setEase(tween::Ease::Linear).setOnComplete([&] { called = true; });
  tween::Scale(go, 2.0f, 1.0f);
  tween::Move(other, {10, 0, 0}, 1.0f).setOnComplete([&] { otherCalled = true; });
  frames(3);
  // Both the move and the scale of this object are counted, but not the move of the other one.
  EXPECT_EQ(tween::Kill(go), 2);
  EXPECT_FALSE(tween::IsTweening(go));
  Vec3 held = go->transform().position();
  EXPECT_NEAR(held.x, 3.0f, 1e-4f);
  frames(10);
  EXPECT_EQ(go->transform().position(), held);
  EXPECT_FALSE(called);
  EXPECT_TRUE(otherCalled);  // other objects' tweens are untouched
  // Nothing is left to kill, which is reported as zero and is no error.
  EXPECT_EQ(tween::Kill(go), 0);
}

TEST_F(TweenTest, KillCompletingAppliesEndValuesThenCallsBackInStartOrder) {
  GameObject* btn = make("button");
  std::vector<std::string> order;
  // Endless loops complete too when asked to; a shake's end is its rest point.
  tween::Shake(btn, 1.0f, 1.0f).setLoops(-1).setOnComplete([&] { order.push_back("shake"); });
  // The scale tween starts after this one, so finding the scale already at zero here proves that
  // Kill applies all end values before it runs the first callback.
  tween::Move(btn, {5, 0, 0}, 1.0f).setOnComplete([&] {
    order.push_back("move");
    EXPECT_EQ(btn->transform().localScale(), Vec3::zero()) << "all end values before callbacks";
  });
  tween::Scale(btn, 0.0f, 1.0f).setOnComplete([&] { order.push_back("scale"); });
  // Still in its delay, so it never began: it jumps straight to its end.
  tween::RotateLocal(btn, {0, 0, 45}, 1.0f).setDelay(5).setOnComplete([&] { order.push_back("rotate"); });
  frames(2);
  // The count includes the tween still waiting in its delay.
  EXPECT_EQ(tween::Kill(btn, true), 4);
  EXPECT_EQ(order, (std::vector<std::string>{"shake", "move", "scale", "rotate"}));
  // Ends are applied in start order. The shake puts the button back at the origin and the move
  // then sets 5; in reverse order the button would be left at the origin.
  EXPECT_EQ(btn->transform().position(), Vec3(5, 0, 0));  // the later tween's end wins
  EXPECT_TRUE(NearlyEqual(btn->transform().localEulerAngles(), {0, 0, 45}, 1e-3f));
  // Two more seconds, longer than any of the durations, to catch a killed tween that runs on and
  // calls back a second time.
  frames(20);
  EXPECT_EQ(order.size(), 4u);
}

TEST_F(TweenTest, KillingFromACallbackOnTheSameFrameStopsTheOtherCallback) {
  GameObject* a = make("a");
  GameObject* b = make("b");
  bool bCalled = false;
  // Both tweens reach their end on the second frame, and this one started first, so its callback
  // runs first. It kills the other at a moment when that one has finished but has not yet called
  // back.
  tween::Scale(a, 2.0f, 0.2f).setOnComplete([&] { tween::Kill(b); });
  tween::Scale(b, 2.0f, 0.2f).setOnComplete([&] { bCalled = true; });
  frames(2);
  EXPECT_FALSE(bCalled);
}

TEST_F(TweenTest, HandleKillsOnlyItsOwnTween) {
  GameObject* go = make();
  bool aDone = false, bDone = false;
  // The builder chain also yields a handle, and killing through it touches this tween alone. The
  // scale on the same object goes on and ends by itself after five frames.
  tween::Tween a = tween::Move(go, {1, 0, 0}, 1.0f).setOnComplete([&] { aDone = true; });
  tween::Scale(go, 2.0f, 0.5f).setOnComplete([&] { bDone = true; });
  EXPECT_TRUE(a.isActive());
  a.kill(true);
  EXPECT_TRUE(aDone);
  EXPECT_FALSE(a.isActive());
  EXPECT_EQ(go->transform().position(), Vec3(1, 0, 0));
  EXPECT_TRUE(tween::IsTweening(go));
  frames(5);
  EXPECT_TRUE(bDone);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweenQuietly) {
  GameObject* bag = make("bag");
  GameObject* owner = make("owner");
  bool called = false;
  int updates = 0;
  // An endless loop never finishes, so it leaves the active count only if the loss of its target
  // ends it. The shorter move below would reach its end during the test and must still not call
  // back.
  tween::Move(bag, {0, 0, 5}, 1.0f).setLoopPingPong();
  tween::Move(bag, {0, 0, 5}, 0.5f).setOnComplete([&] { called = true; });
  // The owner ties this tween to an object although only the function is driven. When the owner is
  // gone, the updates have to stop too.
  tween::Value(owner, 0, 1, 1.0f, [&](float) { ++updates; });
  frames(2);
  Destroy(bag);
  Destroy(owner);
  frames(10);  // the objects' memory is gone: ASan would see any touch
  EXPECT_FALSE(called);
  // Two updates come from the frames before Destroy and one from the frame during which the object
  // still exists.
  EXPECT_EQ(updates, 3);  // Destroy takes effect at the end of the next frame
  EXPECT_EQ(system().activeCount(), 0);
}

TEST_F(TweenTest, ATargetDestroyedByAnEarlierCallbackOfTheSameFrameIsSkipped) {
  GameObject* a = make("a");
  GameObject* b = make("b");
  bool bCalled = false;
  // DestroyImmediate frees the other object in the middle of the frame, while its finished tween
  // still waits to call back. That tween has to be checked against its target again before the
  // callback.
  tween::Scale(a, 2.0f, 0.2f).setOnComplete([&] { DestroyImmediate(b); });
  tween::Scale(b, 2.0f, 0.2f).setOnComplete([&] { bCalled = true; });
  // This one still has 0.2 s to run when its target goes, so it covers a tween cut off midway next
  // to one that had just ended.
  tween::Scale(b, 2.0f, 0.4f);
  frames(4);
  EXPECT_FALSE(bCalled);
  EXPECT_EQ(system().activeCount(), 0);
}

TEST_F(TweenTest, SceneUnloadEndsOwnerlessValueTweensAndTweensOfSceneObjects) {
  GameObject* kept = nullptr;
  GameObject* gone = nullptr;
  rt.registerScene("A", [&] {
    kept = make("kept");
    // Only this object outlives the change of scene, and its tween has to survive with it and
    // still call back.
    DontDestroyOnLoad(kept);
    gone = make("gone");
  });
  rt.registerScene("B", [] {});
  rt.loadSceneNow("A");
  int values = 0;
  bool keptDone = false;
  // With no owner, the tween belongs to the scene it was started in. It gets one update in the
  // single frame before the unload and none after.
  tween::Value(0, 1, 1.0f, [&](float) { ++values; });
  tween::Scale(gone, 2.0f, 1.0f);
  tween::Scale(kept, 2.0f, 0.5f).setOnComplete([&] { keptDone = true; });
  frames(1);
  rt.loadSceneNow("B");
  frames(10);
  EXPECT_EQ(values, 1);
  EXPECT_TRUE(keptDone);
  EXPECT_EQ(system().activeCount(), 0);
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroWhileGameTimeOnesWait) {
  // The pause menu: time stops, the panel animates in on real time, step after step.
  GameObject* bg = make("backdrop");
  GameObject* home = make("button");
  GameObject* car = make("car");
  for (GameObject* g : {bg, home}) g->transform().setLocalScale(Vec3::zero());
  // Time stops before any tween starts, so the car's tween must not receive a single step of game
  // time.
  Time::setTimeScale(0);
  bool menuIn = false;
  tween::Move(car, {10, 0, 0}, 0.3f);
  // The second button's tween is started from inside this callback, so the system has to accept
  // new tweens while it is still working through the current ones.
  tween::Scale(bg, 1.0f, 0.3f).setEase(tween::Ease::InOutBack).setIgnoreTimeScale().setOnComplete([&] {
    tween::Scale(home, 1.0f, 0.3f).setEase(tween::Ease::InOutBack).setIgnoreTimeScale()
        .setOnComplete([&] { menuIn = true; });
  });
  // Each step of the chain needs three frames of real time, so eight cover both and leave some to
  // spare.
  frames(8);
  EXPECT_TRUE(menuIn);
  EXPECT_EQ(bg->transform().localScale(), Vec3::one());
  EXPECT_EQ(home->transform().localScale(), Vec3::one());
  EXPECT_EQ(car->transform().position(), Vec3::zero());
  EXPECT_TRUE(tween::IsTweening(car));
  Time::setTimeScale(1);
  // Three frames are the whole 0.3 s of the car's tween. It arrives only if none of the paused
  // time was lost or counted.
  frames(3);
  EXPECT_EQ(car->transform().position(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, GameTimeTweensFollowTheTimeScale) {
  GameObject* go = make();
  // At half speed a frame of 0.1 s advances the tween by 0.05 s: four frames make 0.2 of 0.4 s,
  // the halfway point, and eight finish it at exactly 1.
  Time::setTimeScale(0.5f);
  tween::Move(go, {1, 0, 0}, 0.4f).setEase(tween::Ease::Linear);
  frames(4);
  EXPECT_NEAR(go->transform().position().x, 0.5f, 1e-5f);
  frames(4);
  EXPECT_EQ(go->transform().position().x, 1.0f);
}

TEST_F(TweenTest, InOutBackScaleDipsBelowTheStartAndOvershootsTheEnd) {
  GameObject* panel = make("panel");
  panel->transform().setLocalScale(Vec3::zero());
  tween::Scale(panel, 1.0f, 1.0f).setEase(tween::Ease::InOutBack).setIgnoreTimeScale();
  float lo = 0, hi = 0;
  for (int i = 0; i < 20; ++i) {
    // Twenty steps of 0.05 s make the full second. They are finer than the fixture's frames, so
    // the samples catch both the dip near the start and the peak near the end.
    rt.step(0.05f);
    lo = std::min(lo, panel->transform().localScale().x);
    hi = std::max(hi, panel->transform().localScale().x);
  }
  EXPECT_LT(lo, -0.05f);
  EXPECT_GT(hi, 1.05f);
  EXPECT_EQ(panel->transform().localScale(), Vec3::one());
}

TEST_F(TweenTest, ShakeSwingsWithinItsStrengthAndEndsWhereItStarted) {
  GameObject* btn = make("button");
  Vec3 rest{3, 4, 0};
  btn->transform().setLocalPosition(rest);
  bool done = false;
  tween::Shake(btn, Vec3{1, 1, 0}, 3.0f, 10, 90, true).setOnComplete([&] { done = true; });
  float furthest = 0, late = 0;
  int moves = 0;
  Vec3 last = rest;
  // 150 steps of 0.02 s make up the 3 s of the shake, so the callback and the return to rest are
  // due by the end of the loop.
  for (int i = 0; i < 150; ++i) {
    rt.step(0.02f);
    Vec3 off = btn->transform().localPosition() - rest;
    EXPECT_EQ(off.z, 0.0f) << "an axis without strength stays put";
    EXPECT_LE(std::fabs(off.x), 1.0f + 1e-5f);
    EXPECT_LE(std::fabs(off.y), 1.0f + 1e-5f);
    furthest = std::max(furthest, off.length());
    // The last 15 steps are the final tenth of the shake, where its swing should have almost died
    // away.
    if (i >= 135) late = std::max(late, off.length());
    // Counts the steps on which the button really moved. More than 100 of 150 rules out a shake
    // that jumps now and then and stands still in between.
    if (!NearlyEqual(btn->transform().localPosition(), last, 1e-6f)) ++moves;
    last = btn->transform().localPosition();
  }
  EXPECT_GT(furthest, 0.5f);
  EXPECT_LT(late, 0.2f);  // faded out
  EXPECT_GT(moves, 100);
  EXPECT_TRUE(done);
  EXPECT_EQ(btn->transform().localPosition(), rest);
}

TEST_F(TweenTest, EndlessShakeKeepsShakingUntilKilled) {
  GameObject* btn = make("button");
  tween::Shake(btn, 1.0f, 3.0f, 10, 90, true).setLoops(-1);
  // Three loops of 3 s and half a second of the fourth. Stopping in the middle of a loop matters,
  // because at the end of a shake the button is back at rest and would look as if it had stopped.
  rt.runFor(9.5, 0.02f);
  EXPECT_TRUE(tween::IsTweening(btn));
  EXPECT_GT(btn->transform().localPosition().length(), 0.01f);
  tween::Kill(btn);
  // Kill leaves it where it is; a fresh shake would start from there.
  EXPECT_FALSE(tween::IsTweening(btn));
}

}  // namespace
