// press, hold and key: buttons get the same press, release and click a touch gives them,
// a button that is hidden, locked or covered is left alone with a note (a locked one is
// touched as a player touches it, and refuses), and keys are tapped so the game sees both
// edges.
#include "tests/app/script_fixture.h"

namespace scripttest {
namespace {

// Runs one-line and few-line scripts against the fixture's yard and reads the result from three
// places: the Presses counters fed by each button's listeners, the runner's notes, and its exit
// code. A test first calls load, which parses and attaches the script and returns an empty string
// on success, then steps frames until the script ends. Timing checks compare game time recorded in
// the listeners with whole frames of kFrame.
TEST_F(ScriptTest, PressClicksAShownButtonOnce) {
  ASSERT_EQ(load("press ShownBtn"), "");
  runScript();
  EXPECT_TRUE(runner->notes().empty());
  EXPECT_EQ(shown.downs, 1);
  EXPECT_EQ(shown.ups, 1);
  EXPECT_EQ(shown.clicks, 1);
}

// Holds a pointer to member because the parameters are built before any fixture object exists; the
// test applies it to its own instance.
struct Refused {
  const char* button;
  Presses ScriptTest::*counts;
};
void PrintTo(const Refused& r, std::ostream* os) { *os << r.button; }

class NotClickable : public ScriptTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(NotClickable, IsNotPressedAndTheScriptSaysSo) {
  const std::string name = GetParam().button;
  // The note numbers below follow these script lines: press is 1 and hold is 2. The final press of
  // a working button shows that neither refusal ends the script.
  ASSERT_EQ(load("press " + name + "\nhold " + name + " 0.5\npress ShownBtn"), "");
  runScript();
  ASSERT_EQ(runner->notes().size(), 2u);
  EXPECT_EQ(runner->notes()[0], "script:1: " + name + " is not clickable now");
  EXPECT_EQ(runner->notes()[1], "script:2: " + name + " is not clickable now");
  const Presses& p = this->*GetParam().counts;
  // The counters only ever go up, so a zero sum means each one is zero.
  EXPECT_EQ(p.downs + p.ups + p.clicks, 0);
  // CoverBtn has the same anchor as CoveredBtn and is larger, 300 x 200 against 160 x 60, so a
  // touch sent there anyway would be counted here.
  EXPECT_EQ(cover.downs, 0) << "no touch landed on what covers it either";
  EXPECT_EQ(shown.clicks, 1) << "the script goes on";
  EXPECT_EQ(runner->exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, NotClickable,
                         ::testing::Values(Refused{"HiddenBtn", &ScriptTest::hidden},
                                           Refused{"LockedBtn", &ScriptTest::locked},
                                           Refused{"CoveredBtn", &ScriptTest::covered}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(ScriptTest, ALockedButtonIsTouchedAsAPlayerTouchesItAndRefuses) {
  int refused = 0;
  GameObject::Find("LockedBtn")->GetComponent<ui::Button>()->onRefused.AddListener([&] { ++refused; });
  ASSERT_EQ(load("press LockedBtn\nhold LockedBtn 0.5"), "");
  runScript();
  // One refusal from press and one from hold: the half-second hold is refused once, not on each of
  // its 30 or so frames.
  EXPECT_EQ(refused, 2) << "so the game can say why it is locked";
  EXPECT_EQ(locked.downs + locked.ups + locked.clicks, 0);
}

TEST_F(ScriptTest, HoldPressesKeepsItDownThenReleases) {
  ASSERT_EQ(load("wait 0.5\nhold ShownBtn 1.5"), "");
  runScript();
  EXPECT_EQ(shown.downs, 1);
  EXPECT_EQ(shown.ups, 1);
  EXPECT_EQ(shown.clicks, 1) << "released over the button";
  // The leading wait makes the expected time differ from zero and from the -1 that marks "never
  // pressed". The tolerance of one and a half frames is 25 ms.
  EXPECT_NEAR(shown.downAt, 0.5, 1.5 * kFrame);
  EXPECT_NEAR(shown.upAt - shown.downAt, 1.5, 1.5 * kFrame);
}

TEST_F(ScriptTest, WaitCountsGameTime) {
  ASSERT_EQ(load("wait 1\npress ShownBtn\nwait 0\nwait 2.25\npress ShownBtn"), "");
  runScript();
  // clickedAt is overwritten by each click, so the time checked next belongs to the second press.
  EXPECT_EQ(shown.clicks, 2);
  // The first wait starts with the first frame, and each press has a frame to itself.
  EXPECT_NEAR(shown.clickedAt, 3.25 + 2 * kFrame, 0.5 * kFrame);
  // The waits add up to 1 + 0 + 2.25 = 3.25 s, and three frames bring the clock to 3.30 s. With
  // half a frame of tolerance, a wait 0 that used up a frame would fail here.
  EXPECT_NEAR(runner->clockSeconds(), 3.25 + 3 * kFrame, 0.5 * kFrame) << "the script ends the frame after";
}

// Sees the keys the way game code reads them, in Update.
class KeyProbe : public Component {
  GS_COMPONENT(KeyProbe)
 public:
  // Stores frame numbers instead of a count, so that the test can check how far apart the two
  // edges are.
  void Update() override {
    if (Input::GetKeyDown(Key::Escape)) downFrames.push_back(Time::frameCount());
    if (Input::GetKeyUp(Key::Escape)) upFrames.push_back(Time::frameCount());
  }
  std::vector<std::int64_t> downFrames, upFrames;
};
GS_NO_METHODS(KeyProbe)

TEST_F(ScriptTest, KeyTapsTheDesktopsKeys) {
  auto* probe = GameObject::Create("Probe")->AddComponent<KeyProbe>();
  int actions = 0, releases = 0;
  player()->onAction.AddListener([&] { ++actions; });
  player()->onActionRelease.AddListener([&] { ++releases; });
  ASSERT_EQ(load("key pause\nkey action\nkey Escape"), "");
  runScript();
  // Two of the three taps reach Escape, through "pause" and by its own name; the action tap must
  // not show up here.
  ASSERT_EQ(probe->downFrames.size(), 2u) << "pause is the Escape key";
  ASSERT_EQ(probe->upFrames.size(), 2u);
  EXPECT_EQ(probe->upFrames[0], probe->downFrames[0] + 1) << "down one frame, up the next";
  EXPECT_EQ(actions, 1) << "action is the controller's action key";
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(Input::GetKey(Key::Escape)) << "nothing is left held";
}

TEST_F(ScriptTest, ScreenshotWithoutAWindowIsSkippedWithANote) {
  ASSERT_EQ(load("screenshot out.png\npress ShownBtn"), "");
  runScript();
  ASSERT_EQ(runner->notes().size(), 1u);
  // rfind with position 0 matches only at the start, so this is a prefix test and leaves the rest
  // of the note free.
  EXPECT_EQ(runner->notes()[0].rfind("script:1: screenshot out.png skipped: no window", 0), 0u);
  EXPECT_EQ(shown.clicks, 1);
}

TEST_F(ScriptTest, ScreenshotInAWindowIsTheNextDrawnFrame) {
  app::ScriptRunSettings windowed;
  windowed.window = true;
  ASSERT_EQ(load("screenshot shot.png\npress ShownBtn", windowed), "");
  std::vector<std::string> written;
  // Stands in for the real image writer: it records the path and reports success, so no file is
  // made.
  app::ScreenshotWriter write = [&](const std::filesystem::path& f, std::string&) {
    written.push_back(f.string());
    return true;
  };
  // Steps frames by hand because runScript never serves screenshots. The request is served after
  // each frame, once that frame has been stepped.
  for (int i = 0; i < 5; ++i) {
    frame();
    app::ScriptRunner::serveScreenshot(rt, write);
  }
  // Five serve calls but one picture: a request is used up when it is served.
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0], "shot.png");
  EXPECT_EQ(shown.clicks, 1) << "the script went on after the picture";
  EXPECT_TRUE(runner->notes().empty());
}

}  // namespace
}  // namespace scripttest
