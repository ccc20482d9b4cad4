// Tweens reach their end values on time, complete in start order, loop, wait out delays
// and chain from completion callbacks.
#include <functional>
#include <string>
#include <vector>

#include "tween_fixture.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

// Steps tweens through a runtime in frames of 0.1 s and, between steps, looks at the target's
// transform, at what the completion callbacks recorded and at IsTweening. One parameterized body
// covers the kinds of tween: an EndCase row starts a 0.4 s tween on a child object and says
// whether its end value is in place. The other tests set up their own objects and count frames by
// hand, so their frame numbers follow from the durations, delays and loop counts they pass.
// Changing one of those means recounting the frames after it.
struct EndCase {
  const char* name;
  std::function<tween::Tween(GameObject*)> start;
  std::function<bool(GameObject*)> atEnd;
};

class EndValueTest : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndValueTest, ReachesTheEndValueOnTheLastFrameThenCallsBackOnce) {
  // The parent is moved, turned and scaled so that world and local values differ: a tween that
  // wrote its end value into the wrong space would fail its atEnd.
  GameObject* parent = make("parent");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setEulerAngles({0, 90, 0});
  parent->transform().setLocalScale({2, 2, 2});
  GameObject* go = make();
  go->transform().SetParent(&parent->transform(), false);
  int calls = 0;
  // atEnd is checked inside the callback too, because a tween that called back first and wrote its
  // value afterwards would look right once frames() has returned.
  GetParam().start(go).setOnComplete([&] {
    ++calls;
    EXPECT_TRUE(GetParam().atEnd(go)) << "the callback runs after the final value";
  });
  frames(3);  // 0.3 of 0.4 s
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(GetParam().atEnd(go));
  EXPECT_TRUE(tween::IsTweening(go));
  frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(GetParam().atEnd(go));
  EXPECT_FALSE(tween::IsTweening(go));
  // Five further frames show that a finished tween neither calls back again nor disturbs the value
  // it left.
  frames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(GetParam().atEnd(go));
}

// Three different components, so that a mixed-up axis can't pass unnoticed.
const Vec3 kTarget{1, 2, 3};

// Plain local positions and scales are compared exactly, since the last frame must set the end
// value itself and not a sum of steps. World positions and rotations go through the parent or a
// quaternion and get a tolerance. The last lambda turns the row's name into the test's name, so
// names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EndValueTest,
    ::testing::Values(
        EndCase{"Move", [](GameObject* g) { return tween::Move(g, kTarget, 0.4f); },
                [](GameObject* g) { return NearlyEqual(g->transform().position(), kTarget); }},
        EndCase{"MoveLocal", [](GameObject* g) { return tween::MoveLocal(g, kTarget, 0.4f); },
                [](GameObject* g) { return g->transform().localPosition() == kTarget; }},
        EndCase{"ScaleUniform", [](GameObject* g) { return tween::Scale(g, 0.5f, 0.4f); },
                [](GameObject* g) { return g->transform().localScale() == Vec3(0.5f, 0.5f, 0.5f); }},
        EndCase{"ScaleVector", [](GameObject* g) { return tween::Scale(g, kTarget, 0.4f); },
                [](GameObject* g) { return g->transform().localScale() == kTarget; }},
        // Angles given as Euler read back as given, not as an equivalent triple.
        EndCase{"RotateLocalEuler",
                [](GameObject* g) { return tween::RotateLocal(g, {115, 0, 0}, 0.4f); },
                [](GameObject* g) {
                  // A pitch beyond 90 can be written in two ways: (115, 0, 0) is the same rotation
                  // as (65, 180, 180). Comparing the angles themselves, not the rotation, tells
                  // them apart.
                  return NearlyEqual(g->transform().localEulerAngles(), {115, 0, 0}, 1e-3f);
                }},
        EndCase{"RotateWorldEuler",
                [](GameObject* g) { return tween::Rotate(g, {0, 30, 0}, 0.4f); },
                [](GameObject* g) { return Angle(g->transform().rotation(), Quat::Euler(0, 30, 0)) < 0.05f; }},
        EndCase{"RotateToQuat",
                [](GameObject* g) { return tween::RotateTo(g, Quat::Euler(20, 40, 0), 0.4f); },
                [](GameObject* g) { return Angle(g->transform().rotation(), Quat::Euler(20, 40, 0)) < 0.05f; }},
        EndCase{"RotateLocalToQuat",
                [](GameObject* g) { return tween::RotateLocalTo(g, Quat::Euler(0, 0, 70), 0.4f); },
                [](GameObject* g) { return Angle(g->transform().localRotation(), Quat::Euler(0, 0, 70)) < 0.05f; }},
        EndCase{"LookAt",
                [](GameObject* g) { return tween::LookAt(g, {10, 5, 0}, 0.4f); },
                [](GameObject* g) {
                  // The point looked at is 5 above the parent's origin, so a child standing at
                  // that origin must end up facing straight up, (0, 1, 0).
                  Vec3 want = (Vec3{10, 5, 0} - g->transform().position()).normalized();
                  return NearlyEqual(g->transform().forward(), want, 1e-3f);
                }},
        EndCase{"Value", 
                [](GameObject* g) {
                  return tween::Value(g, 0, 4, 0.4f, [g](float v) { g->transform().setLocalPosition({v, 0, 0}); });
                },
                [](GameObject* g) { return g->transform().localPosition().x == 4.0f; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, MovesAlongTheEasedPathInWorldSpace) {
  GameObject* parent = make("parent");
  parent->transform().setPosition({0, 10, 0});
  GameObject* go = make();
  go->transform().SetParent(&parent->transform(), true);  // world position stays at 0
  tween::Move(go, {4, 0, 0}, 1.0f).setEase(tween::Ease::InQuad);
  frames(5);
  EXPECT_TRUE(NearlyEqual(go->transform().position(), {1, 0, 0}));  // 4 * 0.5^2
  // World y stays 0 under a parent at height 10, hence the local -10.
  EXPECT_TRUE(NearlyEqual(go->transform().localPosition(), {1, -10, 0}));
}

// Lengths and start order are chosen to disagree: b, started second, ends alone on frame 2, then c
// and a end together on frame 3. c comes first there because it was started first, though a was
// created before it.
TEST_F(TweenTest, SeveralCompletingOnOneFrameCallBackInStartOrderAfterAllValues) {
  GameObject* a = make("a");
  GameObject* b = make("b");
  GameObject* c = make("c");
  std::vector<std::string> order;
  tween::Move(c, {3, 0, 0}, 0.3f).setOnComplete([&] {
    order.push_back("c");
    // A tween started later, finishing on the same frame, already has its final value.
    EXPECT_EQ(a->transform().position(), Vec3(1, 0, 0));
  });
  tween::Move(b, {2, 0, 0}, 0.2f).setOnComplete([&] { order.push_back("b"); });
  tween::Move(a, {1, 0, 0}, 0.3f).setOnComplete([&] { order.push_back("a"); });
  frames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"b"}));
  frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a"}));
}

// Starts a 0.4 s tween and a 0.4 s wait from its first Update.
class Starter : public Component {
  GS_COMPONENT(Starter)
 public:
  bool tweenDone = false, waitDone = false, started = false;
  // Update runs again on later frames, so the flag keeps the tween and the wait to a single start,
  // both within the same call.
  void Update() override {
    if (started) return;
    started = true;
    tween::Scale(&gameObject(), 2.0f, 0.4f).setOnComplete([this] { tweenDone = true; });
    StartCoroutine(waitThenMark());
  }
  Routine waitThenMark() {
    co_await wait(0.4);
    waitDone = true;
  }
};
GS_NO_METHODS(Starter)

TEST_F(TweenTest, StartedDuringUpdateFinishesWithATimedWaitOfTheSameLength) {
  // A tween's clock starts "now", as a wait's does: neither counts the frame it began in.
  auto* s = make()->AddComponent<Starter>();
  // Comparing after every frame catches either one finishing a frame early or late, which a look
  // at the end would miss.
  for (int i = 0; i < 8; ++i) {
    frames(1);
    ASSERT_EQ(s->tweenDone, s->waitDone) << "frame " << i;
  }
  // The two flags would also agree if neither had ever been set, so one of them is checked for
  // real.
  EXPECT_TRUE(s->tweenDone);
}

TEST_F(TweenTest, ChainedFromCallbacksEachStepStartsWhereTheLastEnded) {
  // Grow, hold, shrink: each step is started by the one before.
  GameObject* img = make("badge");
  img->transform().setLocalScale(Vec3::zero());
  std::vector<float> startScales;
  bool done = false;
  tween::Scale(img, 1.0f, 0.5f).setOnComplete([&] {
    startScales.push_back(img->transform().localScale().x);
    // Scaling from 1 to 1 changes nothing and serves as the 1.5 s hold.
    tween::Scale(img, 1.0f, 1.5f).setOnComplete([&] {
      startScales.push_back(img->transform().localScale().x);
      tween::Scale(img, 0.0f, 0.5f).setOnComplete([&] { done = true; });
    });
  });
  // 24 frames are 2.4 s, which is 0.4 s into the 0.5 s shrink that began at 2.0 s.
  frames(24);
  EXPECT_FALSE(done);
  EXPECT_EQ(startScales, (std::vector<float>{1.0f, 1.0f}));
  EXPECT_TRUE(tween::IsTweening(img));
  // A linear shrink would be at 0.2 by now, so this relies on the default ease being ahead of
  // linear at four fifths of the way.
  EXPECT_LT(img->transform().localScale().x, 0.2f);
  frames(1);  // a link starts "now", so the chain loses no time: 0.5 + 1.5 + 0.5 s
  EXPECT_TRUE(done);
  EXPECT_EQ(img->transform().localScale(), Vec3::zero());
}

TEST_F(TweenTest, PingPongGoesBackAndForthForever) {
  GameObject* h = make("marker");
  int completions = 0;
  tween::Scale(h, 0.9f, 0.4f).setEase(tween::Ease::Linear).setLoopPingPong().setOnComplete([&] {
    ++completions;
  });
  auto x = [&] { return h->transform().localScale().x; };
  frames(2);
  EXPECT_NEAR(x(), 0.95f, 1e-5f);
  frames(2);
  EXPECT_NEAR(x(), 0.9f, 1e-5f);
  frames(2);
  EXPECT_NEAR(x(), 0.95f, 1e-5f);
  frames(2);
  EXPECT_NEAR(x(), 1.0f, 1e-5f);
  frames(400);  // 100 round trips
  EXPECT_NEAR(x(), 1.0f, 1e-4f);
  // Three of the four frames of a leg from 1.0 to 0.9: 1 - 0.1 * 0.75 = 0.925.
  frames(3);
  EXPECT_NEAR(x(), 0.925f, 1e-4f);
  EXPECT_TRUE(tween::IsTweening(h));
  // An endless loop has no last play, so its completion callback never runs.
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CountedLoopsEndWhereTheLastPlayEnds) {
  struct Case {
    int loops;
    tween::LoopType type;
    float end;
  };
  const Case cases[] = {
      {3, tween::LoopType::PingPong, 2.0f},  // there, back, there
      {2, tween::LoopType::PingPong, 1.0f},  // there and back
      {3, tween::LoopType::Restart, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loops);
    // Each row needs a new object, as the one before may have been left at scale 2 and a tween
    // starts from the current value.
    GameObject* go = make();
    int calls = 0;
    tween::Scale(go, 2.0f, 0.2f).setEase(tween::Ease::Linear).setLoops(c.loops, c.type)
        .setOnComplete([&] { ++calls; });
    frames(3);  // in the second play
    float mid = go->transform().localScale().x;
    EXPECT_NEAR(mid, 1.5f, 1e-5f);  // half way on the way back, or half way again
    // A play lasts two frames, so all of them take 2 * loops. Three are already done and one is
    // kept for the end: 3 + 2 + 1 = 6 for three loops, 3 + 0 + 1 = 4 for two.
    frames(2 * c.loops - 4);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(go->transform().localScale().x, c.end);
  }
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenBegins) {
  GameObject* go = make();
  bool done = false;
  tween::Move(go, {10, 0, 0}, 0.2f).setEase(tween::Ease::Linear).setDelay(0.3f).setOnComplete([&] {
    done = true;
  });
  frames(2);
  EXPECT_EQ(go->transform().position(), Vec3::zero());
  go->transform().setPosition({6, 0, 0});  // moved by someone else during the delay
  frames(2);                               // 0.1 s into the move
  // Halfway from 6 to 10 is 8. Had the start been read when Move was called, the path would run
  // from 0 and give 5.
  EXPECT_NEAR(go->transform().position().x, 8.0f, 1e-4f);
  EXPECT_FALSE(done);
  frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(go->transform().position(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextFrame) {
  GameObject* go = make();
  bool done = false;
  tween::Scale(go, 3.0f, 0.0f).setOnComplete([&] { done = true; });
  // The call itself leaves the scale alone, even with no time to wait; the value and the callback
  // both come with the next frame.
  EXPECT_EQ(go->transform().localScale(), Vec3::one());
  frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(go->transform().localScale(), Vec3(3, 3, 3));
}

TEST_F(TweenTest, AMissingTargetWarnsAndGivesAHandleThatDoesNothing) {
  // Must exist before Move is called, so that the warning lands in it.
  LogCapture log;
  bool called = false;
  tween::Tween t = tween::Move(nullptr, {1, 1, 1}, 0.1f);
  t.setEase(tween::Ease::OutBack).setLoopPingPong().setOnComplete([&] { called = true; });
  EXPECT_FALSE(t.isActive());
  t.kill(true);
  // Three frames outlast the 0.1 s duration, so a tween that had been registered after all would
  // have had time to act.
  frames(3);
  EXPECT_FALSE(called);
  // One line in total: the setters and kill on the inactive handle add no warnings of their own.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(system().activeCount(), 0);
}

}  // namespace
