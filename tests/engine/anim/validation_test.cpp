// Names in a controller are checked against the animator's object when it starts, so a
// misspelt event method or child fails when the scene is built, not when the clip plays.
#include <functional>
#include <string>

#include "anim_fixture.h"

using namespace engine;
using animtest::EventLog;

namespace {

AnimatorController sound() {
  AnimatorController c;
  c.params = {{"Walk", false}};
  c.states = {{"Stand", 1.0f, true, {{0.5f, "Ping"}}, {{"Legs", true, false, {{0, {}, {}}}}}},
              {"Walk", 1.0f, true, {}, {}}};
  c.transitions = {{"Stand", "Walk", "Walk", true}};
  return c;
}

// Builds the object in template order: animator first, the rest after.
void build(const AnimatorController& c, std::vector<animtest::Fired>* sink = nullptr) {
  GameObject* go = GameObject::Create("Walker");
  go->AddComponent<Animator>()->setController(std::make_shared<const AnimatorController>(c));
  go->AddComponent<EventLog>()->sink = sink;
  GameObject::Create("Legs")->transform().SetParent(&go->transform());
}

struct BadCase {
  const char* name;
  std::function<void(AnimatorController&)> spoil;
  const char* named;  // what the error line must name
};

class BrokenController : public ::testing::TestWithParam<BadCase> {};

TEST_P(BrokenController, FailsAtStartNamingTheCulprit) {
  const BadCase& bad = GetParam();
  AnimatorController c = sound();
  bad.spoil(c);
  LogCapture logs;
  // Debug builds stop dead on it; others log it and carry on.
  EXPECT_DEBUG_DEATH(
      {
        Runtime rt;
        build(c);
        rt.step(0.02f);
      },
      bad.named);
#ifdef NDEBUG
  EXPECT_TRUE(logs.contains(bad.named, LogLevel::Error));
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenController,
    ::testing::Values(
        BadCase{"EventMethod", [](AnimatorController& c) { c.states[0].events[0].method = "PlayerGetOutt"; },
                "PlayerGetOutt"},
        BadCase{"TrackPath", [](AnimatorController& c) { c.states[0].tracks[0].path = "Legz"; }, "Legz"},
        BadCase{"TransitionTarget", [](AnimatorController& c) { c.transitions[0].to = "Run"; }, "Run"},
        BadCase{"TransitionParam", [](AnimatorController& c) { c.transitions[0].param = "Wlak"; }, "Wlak"},
        BadCase{"EventOutsideClip", [](AnimatorController& c) { c.states[0].events[0].time = 1.5f; }, "outside"},
        BadCase{"LoopWithoutDuration", [](AnimatorController& c) { c.states[1].duration = 0; }, "needs a duration"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatorValidation, ComponentsAddedAfterTheControllerCount) {
  Runtime rt;
  LogCapture logs;
  std::vector<animtest::Fired> fired;
  build(sound(), &fired);
  rt.runFor(1.0, 0.02f);
  for (const auto& l : logs.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
  EXPECT_EQ(fired.size(), 1u);
}

TEST(AnimatorValidation, AssigningAfterStartChecksAtOnce) {
  LogCapture logs;
  EXPECT_DEBUG_DEATH(
      {
        Runtime rt;
        build(sound());
        rt.step(0.02f);
        AnimatorController c = sound();
        c.states[0].events[0].method = "Idlee";
        GameObject::Find("Walker")->GetComponent<Animator>()->setController(
            std::make_shared<const AnimatorController>(c));
      },
      "Idlee");
#ifdef NDEBUG
  EXPECT_TRUE(logs.contains("Idlee", LogLevel::Error));
#endif
}

}  // namespace
