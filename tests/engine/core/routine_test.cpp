// Timed sequences and delayed calls: game time, real time, stopping and owners' deaths.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Runs coroutines and named delayed calls on one component and checks which clock they follow and
// what ends them. A routine pauses at co_await and leaves its trace only afterwards, in marks or
// afterWait, while Ping counts the delayed calls. The tests start the work, then step the runtime
// and look at those traces, so an empty trace means that the wait was never passed.
class Sequencer : public Component {
  GS_COMPONENT(Sequencer)
 public:
  std::vector<float> marks;
  int calls = 0;
  bool afterWait = false;

  Routine waitThenMark(float seconds) {
    co_await wait(seconds);
    marks.push_back(Time::time());
  }
  Routine realtimeMark(float seconds) {
    co_await waitRealtime(seconds);
    // Records unscaled time, because game time would read 0 throughout a pause.
    marks.push_back(Time::unscaledTime());
  }
  Routine child() {
    co_await wait(0.5f);
    marks.push_back(1);
  }
  Routine parent() {
    co_await child();
    marks.push_back(2);
  }
  Routine guarded() {
    co_await wait(1.0f);
    afterWait = true;
  }
  void Ping() { ++calls; }
};
// Delayed calls find their method by this string, so a method missing from the table cannot be
// invoked by name.
GS_METHODS(Sequencer, {"Ping", &Sequencer::Ping})

class RoutineTest : public ::testing::Test {
 protected:
  // Must stand before seq: members are built in this order, and the object needs a runtime to live
  // in.
  Runtime rt;
  Sequencer* seq = GameObject::Create("seq")->AddComponent<Sequencer>();
};

TEST_F(RoutineTest, WaitFiresOnTheFrameItIsDueWithoutDrift) {
  seq->StartCoroutine(seq->waitThenMark(1.0f));
  rt.stepFrames(9, 0.1f);
  EXPECT_TRUE(seq->marks.empty());
  rt.step(0.1f);
  ASSERT_EQ(seq->marks.size(), 1u);
  EXPECT_FLOAT_EQ(seq->marks[0], 1.0f);
}

TEST_F(RoutineTest, GameTimeWaitsAndDelayedCallsFreezeAtTimeScaleZeroAndResume) {
  seq->StartCoroutine(seq->waitThenMark(1.0f));
  seq->Invoke("Ping", 1.0f);
  rt.stepFrames(5, 0.1f);
  Time::setTimeScale(0);
  // Five seconds pass in real time but add nothing to the 0.5 s of game time already waited. Four
  // more frames make 0.9 s, and the fifth reaches 1.0 s.
  rt.stepFrames(50, 0.1f);
  EXPECT_TRUE(seq->marks.empty());
  EXPECT_EQ(seq->calls, 0);
  Time::setTimeScale(1);
  rt.stepFrames(4, 0.1f);
  EXPECT_TRUE(seq->marks.empty()) << "resumes from where it was: 0.5 s still to go";
  rt.step(0.1f);
  EXPECT_EQ(seq->marks.size(), 1u);
  EXPECT_EQ(seq->calls, 1);
}

TEST_F(RoutineTest, RealTimeWaitsRunWhilePaused) {
  Time::setTimeScale(0);
  seq->StartCoroutine(seq->realtimeMark(0.3f));
  rt.stepFrames(3, 0.1f);
  ASSERT_EQ(seq->marks.size(), 1u);
  EXPECT_NEAR(seq->marks[0], 0.3f, 1e-5f);
}

TEST_F(RoutineTest, StoppingSequencesLeavesDelayedCallsPending) {
  seq->StartCoroutine(seq->guarded());
  seq->Invoke("Ping", 0.5f);
  seq->StopAllCoroutines();
  // Two seconds are enough for both: the call is due at 0.5 s, and the stopped routine would have
  // set its flag at 1.0 s.
  rt.stepFrames(20, 0.1f);
  EXPECT_FALSE(seq->afterWait);
  EXPECT_EQ(seq->calls, 1);
}

TEST_F(RoutineTest, StopOneByIdKeepsTheOthers) {
  RoutineId a = seq->StartCoroutine(seq->waitThenMark(0.2f));
  seq->StartCoroutine(seq->waitThenMark(0.3f));
  EXPECT_TRUE(rt.routineRunning(a));
  seq->StopCoroutine(a);
  EXPECT_FALSE(rt.routineRunning(a));
  rt.stepFrames(5, 0.1f);
  ASSERT_EQ(seq->marks.size(), 1u);
  EXPECT_NEAR(seq->marks[0], 0.3f, 1e-5f);
}

TEST_F(RoutineTest, ARoutineWhoseOwnerDiedNeverRunsPastItsWait) {
  seq->StartCoroutine(seq->guarded());
  seq->Invoke("Ping", 0.5f);
  // The object lives until the end of the next frame, so the routine and the call are both still
  // waiting when their owner goes.
  Destroy(&seq->gameObject());
  rt.stepFrames(20, 0.1f);
  EXPECT_EQ(rt.runningRoutineCount(), 0);
  // seq is freed; nothing may have touched it. ASan reports any access.
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsSequences) {
  seq->StartCoroutine(seq->guarded());
  seq->gameObject().SetActive(false);
  // Switching the object on again must not revive the sequence that ended when it went off.
  seq->gameObject().SetActive(true);
  rt.stepFrames(20, 0.1f);
  EXPECT_FALSE(seq->afterWait);
}

TEST_F(RoutineTest, AwaitingAChildRoutineResumesTheParentAfterIt) {
  seq->StartCoroutine(seq->parent());
  // The child ends at 0.5 s, but its parent has not gone on by the end of that frame. Two more
  // frames give it time to do so.
  rt.stepFrames(5, 0.1f);
  EXPECT_EQ(seq->marks, (std::vector<float>{1}));
  rt.stepFrames(2, 0.1f);
  EXPECT_EQ(seq->marks, (std::vector<float>{1, 2}));
}

TEST_F(RoutineTest, RepeatingCallsAndCancel) {
  seq->InvokeRepeating("Ping", 0.1f, 0.2f);
  rt.stepFrames(10, 0.1f);  // t = 0.1, 0.3, 0.5, 0.7, 0.9
  EXPECT_EQ(seq->calls, 5);
  EXPECT_TRUE(seq->IsInvoking("Ping"));
  seq->CancelInvoke("Ping");
  rt.stepFrames(10, 0.1f);
  EXPECT_EQ(seq->calls, 5);
  // Without a name this asks about any pending call, so nothing may be left over.
  EXPECT_FALSE(seq->IsInvoking());
}

TEST_F(RoutineTest, CallingAnUnknownNameIsLoud) {
  LogCapture log;
  EXPECT_FALSE(seq->CallMethod("Pong"));
  EXPECT_TRUE(log.contains("Sequencer has no method named 'Pong'", LogLevel::Error));
  // Unlike CallMethod, which logs an error and returns false, Invoke ends the process on an
  // unknown name, so it has to run in a death test.
  EXPECT_DEATH(seq->Invoke("Pong", 1.0f), "method table");
}

}  // namespace
