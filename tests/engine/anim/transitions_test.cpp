// Bool parameters and the transitions they drive.
#include "anim_fixture.h"

using namespace engine;
using animtest::AnimTest;

namespace {

// The driver's four flags and the states they lead through, plus a reset from anywhere.
AnimatorController driverFlags() {
  AnimatorController c;
  c.params = {{"CarOut", false}, {"Idle", false}, {"CarIn", false}, {"Drive", false}, {"Reset", false}};
  // Each state lasts one second and does not loop, so normalizedTime equals the seconds spent in
  // it: one 0.1 s step reads 0.1.
  for (const char* s : {"Seated", "CarOut", "Idle", "CarIn", "Drive"}) c.states.push_back({s, 1.0f, false, {}, {}});
  // The any-state entry is last in this list, yet the tests expect it to beat CarOut -> Idle, so
  // its precedence does not come from its position.
  c.transitions = {{"Seated", "CarOut", "CarOut", true},
                   {"CarOut", "Idle", "Idle", true},
                   {"Idle", "CarIn", "CarIn", true},
                   {"CarIn", "Drive", "Drive", true},
                   {"Drive", "Seated", "Drive", false},
                   {std::string(kAnyState), "Seated", "Reset", true}};
  return c;
}

TEST_F(AnimTest, ABoolLeadsFromItsStateOnTheNextFrame) {
  make(driverFlags());
  EXPECT_EQ(anim->stateName(), "Seated");
  anim->SetBool("CarIn", true);  // no transition from Seated tests it
  rt.step(0.1f);
  EXPECT_EQ(anim->stateName(), "Seated");
  EXPECT_TRUE(anim->GetBool("CarIn"));

  anim->SetBool("CarIn", false);
  anim->SetBool("CarOut", true);
  EXPECT_EQ(anim->stateName(), "Seated") << "parameters are read when the animator steps";
  rt.step(0.1f);
  EXPECT_EQ(anim->stateName(), "CarOut");
  EXPECT_NEAR(anim->normalizedTime(), 0.1f, 1e-4) << "the new state played the whole frame";
}

TEST_F(AnimTest, OneTransitionPerFrameAlongAChain) {
  make(driverFlags());
  // With every flag up at once, an animator that followed transitions until none held would reach
  // Drive in the first step.
  for (const char* p : {"CarOut", "Idle", "CarIn", "Drive"}) anim->SetBool(p, true);
  // Drive appears twice because its exits need Drive false or Reset true, and neither holds in the
  // fifth frame.
  const char* expected[] = {"CarOut", "Idle", "CarIn", "Drive", "Drive"};
  for (const char* s : expected) {
    rt.step(0.1f);
    EXPECT_EQ(anim->stateName(), s);
  }
  anim->SetBool("Drive", false);  // a transition on a false value
  rt.step(0.1f);
  EXPECT_EQ(anim->stateName(), "Seated");
}

TEST_F(AnimTest, AnyStateTransitionWinsButDoesNotRestartItsTarget) {
  make(driverFlags());
  anim->SetBool("CarOut", true);
  rt.step(0.1f);
  // Left true, this flag would make Seated -> CarOut hold after the reset and could carry the
  // animator off again in the steps below.
  anim->SetBool("CarOut", false);
  anim->SetBool("Idle", true);   // CarOut -> Idle holds...
  anim->SetBool("Reset", true);  // ...but the reset from any state is tried first
  rt.step(0.1f);
  EXPECT_EQ(anim->stateName(), "Seated");
  // Reset stays true through these frames. The entry frame plus three more gives 4 x 0.1 = 0.4,
  // while re-entering each frame would leave 0.1.
  rt.stepFrames(3, 0.1f);
  EXPECT_EQ(anim->stateName(), "Seated");
  EXPECT_NEAR(anim->normalizedTime(), 0.4f, 1e-4) << "holding the flag must not re-enter";
}

TEST_F(AnimTest, DefaultsPlayAndUnknownNames) {
  AnimatorController c = driverFlags();
  // Index 0 is CarOut, so this relies on the order of params in driverFlags().
  c.params[0].defaultValue = true;
  make(c);
  EXPECT_TRUE(anim->GetBool("CarOut"));
  rt.step(0.1f);
  EXPECT_EQ(anim->stateName(), "CarOut");

  // No transition leads from CarOut to CarIn. Play switches at once, without a step or a flag.
  anim->Play("CarIn");
  EXPECT_EQ(anim->stateName(), "CarIn");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);

  LogCapture logs;
  anim->SetBool("Walkk", true);
  EXPECT_FALSE(anim->GetBool("Walkk"));
  anim->Play("Flyy");
  EXPECT_TRUE(logs.contains("'Walkk'", LogLevel::Warning));
  EXPECT_TRUE(logs.contains("'Flyy'", LogLevel::Error));
  EXPECT_EQ(anim->stateName(), "CarIn");
}

TEST_F(AnimTest, ReassigningTheControllerStartsOver) {
  make(driverFlags());
  anim->SetBool("CarOut", true);
  rt.step(0.1f);
  // The new controller has the same contents, and no step follows, so setController itself must
  // restore the first state and the default flags.
  anim->setController(std::make_shared<const AnimatorController>(driverFlags()));
  EXPECT_EQ(anim->stateName(), "Seated");
  EXPECT_FALSE(anim->GetBool("CarOut"));
}

}  // namespace
