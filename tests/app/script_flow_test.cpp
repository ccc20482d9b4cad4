// The script as a whole: names checked before anything runs, scene changes waited for and
// their names learnt, the end of the script ending the run, and the exit codes.
#include "tests/app/script_fixture.h"

namespace scripttest {
namespace {

struct AttachCase {
  const char* name;
  const char* script;
  const char* error;  // empty: the script may run
};
void PrintTo(const AttachCase& c, std::ostream* os) { *os << c.name; }

class Attach : public ScriptTest, public ::testing::WithParamInterface<AttachCase> {};

TEST_P(Attach, ChecksNamesAgainstTheFirstScene) {
  const AttachCase& c = GetParam();
  EXPECT_EQ(load(std::string("press ShownBtn\n") + c.script), c.error);
  if (*c.error) {
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(shown.clicks, 0) << "nothing runs when the check fails";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Attach,
    ::testing::Values(
        // Names not in the scene yet are checked when their line runs (below).
        AttachCase{"ObjectNotThereYet", "wait 1\nface Nobody", ""},
        AttachCase{"WalkTargetNotThereYet", "walk-to-object Nowhere", ""},
        AttachCase{"ButtonNotThereYet", "hold NoBtn 2", ""},
        AttachCase{"NotAButton", "press Crate", "script:2: 'Crate' in scene 'Yard' is not a button"},
        AttachCase{"UnknownKey", "key Hyper",
                   "script:2: unknown key 'Hyper' (pause, action, or a key such as E, Escape, Space, W, F1)"},
        AttachCase{"UnknownPadButton", "pad Z",
                   "script:2: unknown gamepad button 'Z' (A, B, X, Y, BACK, START, LB, RB, UP, DOWN, LEFT, RIGHT)"},
        AttachCase{"PadButtonsInAnyCase", "pad a\npad Start\npad up", ""},
        AttachCase{"UnknownScene", "scene Atlantis", "script:2: there is no scene named 'Atlantis'"},
        AttachCase{"UnknownSceneLater", "scene Second\nscene Atlantis", "script:3: there is no scene named 'Atlantis'"},
        AttachCase{"InactiveObjectsCount", "press HiddenBtn\nface HiddenBtn", ""},
        AttachCase{"LaterScenesAreCheckedThere", "scene Second\npress SecondBtn\nface Anything", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptTest, WalkingNeedsThePlayerInTheFirstScene) {
  rt.loadSceneNow("Second");
  EXPECT_EQ(load("press SecondBtn\nwalk-to 1 1"), "script:2: walk-to needs the player, and scene 'Second' has none");
  EXPECT_EQ(load("face SecondBtn"), "script:1: face needs the player, and scene 'Second' has none");
}

TEST_F(ScriptTest, EndOfScriptEndsTheRun) {
  ASSERT_EQ(load("wait 0.5"), "");
  runScript();
  EXPECT_TRUE(rt.quitRequested());
  EXPECT_EQ(runner->exitCode(), 0);
}

TEST_F(ScriptTest, LongerSecondsKeepTheRunGoingAfterTheScript) {
  app::ScriptRunSettings s;
  s.seconds = 5;
  ASSERT_EQ(load("wait 0.5", s), "");
  runScript();
  EXPECT_FALSE(rt.quitRequested()) << "--seconds ends this run, later";
}

TEST_F(ScriptTest, SceneWaitsForTheNextSceneAndLearnsItsNames) {
  ASSERT_EQ(load("press GoBtn\nscene Second\npress SecondBtn\npress ShownBtn"), "");
  runScript();
  EXPECT_EQ(rt.activeSceneName(), "Second");
  EXPECT_EQ(second.clicks, 1);
  ASSERT_EQ(runner->notes().size(), 1u);
  EXPECT_EQ(runner->notes()[0], "script:4: ShownBtn is not clickable now") << "known, but gone with its scene";
  EXPECT_EQ(runner->exitCode(), 0);
}

TEST_F(ScriptTest, ANameNoSceneHadStopsTheScriptAtItsUse) {
  ASSERT_EQ(load("press GoBtn\nscene Second\npress Phantom\npress SecondBtn"), "");
  runScript();
  ASSERT_EQ(runner->notes().size(), 1u);
  EXPECT_EQ(runner->notes()[0], "script:3: no object named 'Phantom' in any scene so far");
  EXPECT_EQ(second.clicks, 0) << "nothing after it runs";
  EXPECT_EQ(runner->exitCode(), 2);
  EXPECT_TRUE(rt.quitRequested());
}

// An object the scene creates after the script started (as the station creates its cars)
// can be walked to, faced and pressed.
TEST_F(ScriptTest, ObjectsCreatedLaterCanBeNamed) {
  ASSERT_EQ(load("wait 0.5\nwalk-to-object LateCrate\nface LateCrate\npress LateBtn"), "");
  for (int i = 0; i < 10; ++i) frame();
  solidBox("LateCrate", {3, 0.5f, -6}, {1, 1, 1}, false);
  Presses late;
  button(*GameObject::Find("Hud")->GetComponent<ui::Canvas>(), "LateBtn", {0.8f, 0.5f}, late);
  runScript();
  EXPECT_TRUE(runner->notes().empty()) << runner->notes().front();
  EXPECT_EQ(late.clicks, 1);
  const Vec3 toCrate = (Vec3{3, 0.5f, -6} - camera().position()).normalized();
  EXPECT_GT(Dot(camera().forward(), toCrate), 0.9995f);
}

// A name that is still missing when its line runs, and that no scene had, stops the run.
TEST_F(ScriptTest, ANameMissingWhenItsLineRunsStopsTheScript) {
  for (const char* line : {"face Nobody", "walk-to-object Nowhere", "press NoBtn", "hold NoBtn 2"}) {
    SCOPED_TRACE(line);
    ASSERT_EQ(load(std::string("wait 0.2\n") + line + "\npress ShownBtn"), "");
    runScript();
    ASSERT_EQ(runner->notes().size(), 1u);
    const std::string name = std::string(line).substr(std::string(line).find(' ') + 1);
    EXPECT_EQ(runner->notes()[0], "script:2: no object named '" + name.substr(0, name.find(' ')) + "' in any scene so far");
    EXPECT_EQ(runner->exitCode(), 2);
  }
  EXPECT_EQ(shown.clicks, 0);
}

TEST_F(ScriptTest, ASceneThatNeverComesFailsAfterAMinute) {
  ASSERT_EQ(load("scene Never\npress ShownBtn"), "");
  runScript(70);
  ASSERT_EQ(runner->notes().size(), 1u);
  EXPECT_EQ(runner->notes()[0].rfind("script:1: scene Never did not start within 60 s", 0), 0u) << runner->notes()[0];
  EXPECT_NEAR(runner->clockSeconds(), 60, 2 * kFrame);
  EXPECT_EQ(shown.clicks, 0);
  EXPECT_EQ(runner->exitCode(), 1);
}

TEST_F(ScriptTest, PausedGameStillLetsWaitsEnd) {
  // With the game's clock stopped, waits run on real time, as --seconds does.
  Time::setTimeScale(0);
  ASSERT_EQ(load("wait 1\npress ShownBtn"), "");
  runScript(3);
  Time::setTimeScale(1);
  EXPECT_EQ(shown.clicks, 1);
}

}  // namespace
}  // namespace scripttest
