// Clip events: when they fire, how often, and what stops them.
#include <algorithm>
#include <string>
#include <vector>

#include "anim_fixture.h"

using namespace engine;
using animtest::AnimTest;

namespace {

AnimatorController oneState(float duration, bool loop, std::vector<AnimEvent> events) {
  AnimatorController c;
  c.states.push_back({"A", duration, loop, std::move(events), {}});
  return c;
}

struct TimingCase {
  const char* name;
  float frame;
};

class EventTiming : public AnimTest, public ::testing::WithParamInterface<TimingCase> {};

// Each event fires exactly once, on the first frame whose game time reaches it: never a
// frame early, never a frame late, whatever the frame length.
TEST_P(EventTiming, EachEventFiresOnceOnTheFrameThatReachesIt) {
  const float frame = GetParam().frame;
  make(oneState(2.0f, false, {{0.0f, "Ping"}, {0.5f, "Pong"}, {1.5f, "Ping"}, {2.0f, "Pong"}}));
  rt.runFor(5.0, frame);

  ASSERT_EQ(log.size(), 4u) << "a non-looping clip fires each event once, then holds";
  const float times[] = {0.0f, 0.5f, 1.5f, 2.0f};
  const Micros frameUs = toMicros(frame);
  for (size_t i = 0; i < 4; ++i) {
    // The clip starts with the first frame, so nothing fires before that frame's end.
    Micros due = std::max(toMicros(times[i]), frameUs);
    EXPECT_GE(log[i].at, due) << "event " << i << " fired early";
    EXPECT_LT(log[i].at, due + frameUs) << "event " << i << " fired late";
  }
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Frames, EventTiming,
                         ::testing::Values(TimingCase{"sixtieth", 1.0f / 60}, TimingCase{"tenth", 0.1f},
                                           TimingCase{"third", 1.0f / 3}, TimingCase{"whole", 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimTest, NothingAdvancesAtTimeScaleZero) {
  make(oneState(1.0f, false, {{0.5f, "Ping"}}));
  rt.runFor(0.3, 0.02f);
  float before = anim->normalizedTime();

  Time::setTimeScale(0);
  rt.runFor(3.0, 0.02f);
  EXPECT_EQ(fired("Ping"), 0);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), before);

  Time::setTimeScale(1);
  rt.runFor(0.25, 0.02f);
  EXPECT_EQ(fired("Ping"), 1) << "the clip goes on from where it was paused";
}

struct PassCase {
  const char* name;
  bool loop;
  float duration;
  float frame;
  float run;
  int pings;  // Ping at 1/4 of the clip
  int pongs;  // Pong at its end
  float normalized;
};

class EventPasses : public AnimTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(EventPasses, EventsFirePerPass) {
  const PassCase& c = GetParam();
  make(oneState(c.duration, c.loop, {{c.duration / 4, "Ping"}, {c.duration, "Pong"}}));
  rt.runFor(c.run, c.frame);
  EXPECT_EQ(fired("Ping"), c.pings);
  EXPECT_EQ(fired("Pong"), c.pongs);
  EXPECT_NEAR(anim->normalizedTime(), c.normalized, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, EventPasses,
    ::testing::Values(
        PassCase{"OnceThenHolds", false, 1.0f, 0.05f, 3.5f, 1, 1, 1.0f},
        PassCase{"LoopEveryPass", true, 1.0f, 0.05f, 3.5f, 4, 3, 3.5f},
        // One long frame crosses ten passes of a short clip: none of them is skipped.
        PassCase{"LoopManyPassesInOneFrame", true, 0.1f, 1.05f, 1.05f, 11, 10, 10.5f},
        // Beyond 16 passes in one frame the rest are skipped, but the clock stays right.
        PassCase{"LoopPassesCappedPerFrame", true, 0.1f, 5.05f, 5.05f, 16, 16, 50.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimTest, AStillPoseFiresItsEventsOnceOnEntry) {
  AnimatorController c;
  c.params = {{"Go", false}};
  c.states = {{"Rest", 0.0f, false, {{0.0f, "Ping"}}, {}}, {"Other", 1.0f, false, {}, {}}};
  c.transitions = {{"Rest", "Other", "Go", true}, {"Other", "Rest", "Go", false}};
  make(c);
  rt.runFor(1.0, 0.1f);
  EXPECT_EQ(fired("Ping"), 1);
  anim->SetBool("Go", true);
  rt.step(0.1f);
  anim->SetBool("Go", false);
  rt.runFor(1.0, 0.1f);
  EXPECT_EQ(fired("Ping"), 2) << "entering the state again fires its events again";
}

TEST_F(AnimTest, ACallbackThatSwitchesStateEndsTheOldClipsEvents) {
  AnimatorController c;
  c.states = {{"A", 1.0f, false, {{0.1f, "GoB"}, {0.1f, "Ping"}, {0.5f, "Ping"}}, {}},
              {"B", 1.0f, false, {{0.0f, "Pong"}}, {}}};
  make(c);
  rt.step(0.6f);  // crosses every event of A at once
  EXPECT_EQ(fired("GoB"), 1);
  EXPECT_EQ(fired("Ping"), 0) << "A's later events belong to a clip no longer playing";
  EXPECT_EQ(anim->stateName(), "B");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f) << "B starts on the next frame, not mid-frame";
  rt.step(0.1f);
  EXPECT_EQ(fired("Pong"), 1);
}

TEST_F(AnimTest, ACallbackThatEndsOrHidesTheObjectStopsTheFrame) {
  for (const char* method : {"Hide", "Vanish"}) {
    SCOPED_TRACE(method);
    log.clear();
    make(oneState(1.0f, false, {{0.1f, method}, {0.2f, "Ping"}}));
    Handle<GameObject> h(go);
    rt.step(0.5f);
    EXPECT_EQ(fired(method), 1);
    EXPECT_EQ(fired("Ping"), 0);
    if (h) h->SetActive(true);  // a hidden one stays paused where it was...
    rt.step(0.5f);
    if (h) {
      EXPECT_EQ(fired("Ping"), 1) << "...and goes on when shown again";
    }
    rt.step(0.1f);  // a destroyed one is freed safely
    if (h) Destroy(h.get());
    rt.step(0.1f);
  }
}

}  // namespace
