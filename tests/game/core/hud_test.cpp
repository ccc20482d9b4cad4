// The HUD's per-frame read: gauges that glide, texts, markers, the coin and reputation
// clamps with the level rollover, the quality choice and the delayed clearing of the lines.
#include <string>

#include "tests/support/alloc_count.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "game/core/hud/canvos_pos.h"
#include "hud_fixture.h"

namespace hudtest {
namespace {

// --- Markers and gauges ----------------------------------------------------------------

struct MarkerCase {
  const char* name;
  const char* key;
  int value;
  const char* marker;  // the marker that follows the key
  bool shown;
  // The share the gauge ends at, from 0 to 1, not its value after one frame.
  float gaugeTarget;
};

void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }

// Turns the strings of a row into the live widgets. These exist only after start(), so the lookups
// must not be made earlier.
class MarkerTest : public HudTest, public ::testing::WithParamInterface<MarkerCase> {
 protected:
  Handle<GameObject>& marker(const std::string& name) {
    if (name == "NoCustomer") return ui->NoCustomer;
    if (name == "NoStock") return ui->NoStock;
    return ui->NoFuel;
  }
  ui::Image* gaugeFor(const std::string& key) {
    if (key == "Trash") return ui->trashImg.get();
    if (key == "shopstock") return ui->ShopStockImage.get();
    return ui->PetrolImage.get();
  }
};

TEST_P(MarkerTest, MarkerFollowsTheCounterAndTheGaugeGlidesToItsShare) {
  const MarkerCase& c = GetParam();
  // The other counters get middling values before the start, so a row changes one thing only.
  Prefs::SetInt("Trash", 0);
  Prefs::SetInt("petrol", 50);
  Prefs::SetInt("shopstock", 5);
  start();
  ui::Image* g = gaugeFor(c.key);
  // Half full is away from all the targets in the table, so each row has a distance to glide.
  g->fillAmount = 0.5f;
  Prefs::SetInt(c.key, c.value);
  // Set to the opposite of what is expected, so the check fails unless the frame really writes the
  // marker.
  marker(c.marker)->SetActive(!c.shown);

  frame();
  EXPECT_EQ(marker(c.marker)->activeSelf(), c.shown);
  // One 0.02 s frame moves 4% of the way: no jump.
  EXPECT_NEAR(g->fillAmount, 0.5f + (c.gaugeTarget - 0.5f) * 0.04f, 1e-5f);
  // Each frame leaves 96% of the distance. For Petrol10 the first frame goes from 0.5 to 0.484,
  // and after 300 more the rest is far below the tolerance of 0.001.
  run(6);
  EXPECT_NEAR(g->fillAmount, c.gaugeTarget, 1e-3f);
}

// The rows sit on both sides of each limit: trash is full at 10, fuel is low at 10 or less, and
// stock is out at 0. The trash gauge runs backwards, showing the room left, so 9 pieces give 0.1;
// petrol is a share of 100 and stock a share of 10.
INSTANTIATE_TEST_SUITE_P(
    Counters, MarkerTest,
    ::testing::Values(MarkerCase{"Trash10", "Trash", 10, "NoCustomer", true, 0.0f},
                      MarkerCase{"Trash9", "Trash", 9, "NoCustomer", false, 0.1f},
                      MarkerCase{"Petrol10", "petrol", 10, "NoFuel", true, 0.1f},
                      MarkerCase{"Petrol11", "petrol", 11, "NoFuel", false, 0.11f},
                      MarkerCase{"Stock0", "shopstock", 0, "NoStock", true, 0.0f},
                      MarkerCase{"Stock1", "shopstock", 1, "NoStock", false, 0.1f}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

// The targets come straight from the counters, for example 3 pieces of trash give 1 - 0.3 = 0.7.
// The glide is scaled by game time, so at time scale 0 ten frames move nothing even though the
// gauge has not arrived.
TEST_F(HudTest, GaugeTargetsAreKeptAndAGaugeHoldsStillWhileTimeIsStopped) {
  Prefs::SetInt("Trash", 3);
  Prefs::SetInt("petrol", 40);
  Prefs::SetInt("shopstock", 4);
  start();
  EXPECT_FLOAT_EQ(ui->trashvalue, 0.7f);
  EXPECT_FLOAT_EQ(ui->PetrolValue, 0.4f);
  EXPECT_FLOAT_EQ(ui->ShopStockValue, 0.4f);
  Time::setTimeScale(0);
  const float before = ui->PetrolImage->fillAmount;
  frames(10);
  EXPECT_FLOAT_EQ(ui->PetrolImage->fillAmount, before);
}

TEST_F(HudTest, PetrolTextIsTheKilogramsFollowedByKG) {
  Prefs::SetInt("petrol", 10);
  start();
  EXPECT_EQ(ui->PetrolText->text, "10KG");
}

// --- Coins, reputation and level ---------------------------------------------------------

TEST_F(HudTest, NegativeCoinsShowOnceAndAreZeroFromTheNextFrameOn) {
  start();
  Prefs::SetInt("Coins", -5);
  frame();
  EXPECT_EQ(ui->CoinText->text, "$-5") << "the text is written before the clamp";
  EXPECT_EQ(Prefs::GetInt("Coins"), 0);
  frame();
  EXPECT_EQ(ui->CoinText->text, "$0");
  EXPECT_EQ(ui->CoinText2->text, "$0");
}

struct RpCase {
  const char* name;
  int rp;
  int rpAfter;
  int levelAfter;
};

void PrintTo(const RpCase& c, std::ostream* os) { *os << c.name; }

class RpTest : public HudTest, public ::testing::WithParamInterface<RpCase> {};

// The texts are written before the clamp, so the first frame shows the raw number and the second
// the corrected one. With 115 the line reads 115RP, then 0RP and LEVEL 2: the excess of 15 is
// dropped, and the stored level 1 is shown one higher.
TEST_P(RpTest, ReputationIsClampedAndRollsOverIntoOneLevel) {
  const RpCase& c = GetParam();
  Prefs::SetInt("level", 0);
  start();
  Prefs::SetInt("rp", c.rp);
  frame();
  EXPECT_EQ(ui->RP->text, "<color=white>" + std::to_string(c.rp) + "</color>RP");
  EXPECT_EQ(Prefs::GetInt("rp"), c.rpAfter);
  EXPECT_EQ(Prefs::GetInt("level"), c.levelAfter);
  frame();
  EXPECT_EQ(ui->RP->plainText(), std::to_string(c.rpAfter) + "RP");
  EXPECT_EQ(ui->lEVEL->plainText(), "LEVEL " + std::to_string(c.levelAfter + 1));
}

INSTANTIATE_TEST_SUITE_P(Values, RpTest,
                         ::testing::Values(RpCase{"Rp99Stays", 99, 99, 0}, RpCase{"Rp100RollsOver", 100, 0, 1},
                                           RpCase{"Rp115DropsTheExcess", 115, 0, 1},
                                           RpCase{"RpMinus10IsZero", -10, 0, 0}),
                         [](const ::testing::TestParamInfo<RpCase>& info) { return std::string(info.param.name); });

TEST_F(HudTest, LevelZeroShowsAsLevelOne) {
  start();
  EXPECT_EQ(ui->lEVEL->text, "LEVEL <color=white>1</color>");
  EXPECT_EQ(ui->lEVEL->plainText(), "LEVEL 1");
}

// Guards the rule that a text is rebuilt only when its value changes. Formatting a number like
// 1234567 in each frame would show up in the count.
TEST_F(HudTest, AnIdleFrameBuildsNoTextsAndAllocatesNothing) {
  Prefs::SetInt("Coins", 1234567);
  Prefs::SetInt("rp", 42);
  start();
  // Lets first-use allocations and the start-up work finish before the count is taken.
  frames(5);
  const long before = AllocationCount();
  frames(60);
  EXPECT_EQ(AllocationCount() - before, 0);
  Prefs::SetInt("rp", 43);
  frame();
  EXPECT_EQ(ui->RP->plainText(), "43RP") << "a change is still shown at once";
}

// --- Quality ----------------------------------------------------------------------------

TEST_F(HudTest, SceneStartAppliesTheStoredQualityAndHidesThePopUp) {
  // Stored before the start, because the choice is read while the scene starts. Choice 2 maps to
  // engine level 4.
  Prefs::SetInt("QualitySelet", 2);
  start();
  frame();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
  EXPECT_TRUE(ui->ultraselected->activeSelf());
  EXPECT_FALSE(ui->Highselected->activeSelf());
  EXPECT_FALSE(ui->lowselected->activeSelf());
  EXPECT_NEAR(scaleOf(ui->TaskCompleteImg), 0.0f, 1e-6f);
}

// The choices 0, 1 and 2 select the engine levels 0, 2 and 4, and exactly one mark is on after
// each. The marks are told apart by the address of their handle, so the same pointers are used in
// the table and in the loop.
TEST_F(HudTest, EachChoiceSetsItsEngineLevelAndMarkAndOtherValuesOnlyStore) {
  start();
  struct {
    int q, level;
    const Handle<GameObject>* mark;
  } choices[] = {{0, 0, &ui->lowselected}, {1, 2, &ui->Highselected}, {2, 4, &ui->ultraselected}};
  for (auto& c : choices) {
    ui->QualitySelect(c.q);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << "choice " << c.q;
    EXPECT_EQ(Prefs::GetInt("QualitySelet"), c.q);
    for (const Handle<GameObject>* m : {&ui->lowselected, &ui->Highselected, &ui->ultraselected})
      EXPECT_EQ((*m)->activeSelf(), m == c.mark) << "choice " << c.q << ", mark " << (*m)->name();
  }
  // Follows choice 2, so the level 4 and the ultra mark checked below are left over from it: an
  // unknown value changes only what is stored.
  ui->QualitySelect(7);
  EXPECT_EQ(Prefs::GetInt("QualitySelet"), 7);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
  EXPECT_TRUE(ui->ultraselected->activeSelf());
}

// A button finds its handler by name at run time, so a renamed or unregistered method would fail
// here and not at compile time.
TEST_F(HudTest, QualityButtonsAreBoundByName) {
  start();
  ASSERT_TRUE(ui->CallMethod("QualityHigh"));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  ASSERT_TRUE(ui->CallMethod("QualityLow"));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

// --- Clearing the task and warning lines -------------------------------------------------

TEST_F(HudTest, TwoWarningHidesWithinThreeSecondsEachClearBothLines) {
  start();
  gph->WarningText->text = "Not Enough Coins";
  gph->TaskText->text = "<color=yellow>TASK : </color>Go To Computer and Order Gas";
  // Starts a wait that the later call does not cancel. Counting from here, the first clears at 3 s
  // and the second, made at 1 s, clears at 4 s.
  ui->WarningTextHide();
  run(1.0);
  gph->WarningText->text = "Already Purchased";
  ui->WarningTextHide();
  // Now at 2.9 s, just before the first wait ends.
  run(1.9);
  EXPECT_EQ(gph->WarningText->text, "Already Purchased");
  run(0.2);  // 3 s after the first call
  EXPECT_EQ(gph->WarningText->text, "");
  EXPECT_EQ(gph->TaskText->text, "") << "the task prompt goes with the warning";

  // Written at 3.1 s and gone by 4.1 s: the second wait clears whatever the line holds at that
  // moment, not only the text it was called for.
  gph->WarningText->text = "Shop Is Full";
  run(1.0);  // 3 s after the second call
  EXPECT_EQ(gph->WarningText->text, "");
}


// --- World-space canvases ---------------------------------------------------------------

// Walks the camera in Update, as the player's controller does.
class Walker : public Component {
  GS_COMPONENT(Walker)
 public:
  Vec3 step{};
  // The step is applied in each frame, so it stays zero until the test wants the camera to move.
  void Update() override { transform().Translate(step); }
};
GS_NO_METHODS(Walker)

TEST_F(HudTest, AWorldCanvasTurnsItsBackToTheCameraAfterTheCameraMoved) {
  GameObject* eye = GameObject::Create("Camera");
  eye->setTag("MainCamera");
  eye->AddComponent<Camera>();
  auto* walker = eye->AddComponent<Walker>();
  GameObject* bubble = GameObject::Create("TimerBubble");
  bubble->transform().setPosition({0, 2, 5});
  bubble->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
  // Has to turn the canvas after the frame's Updates have moved the camera. Turning it earlier
  // would leave it facing the old position for a frame, which the second half of the test would
  // catch.
  bubble->AddComponent<CanvosPos>();
  frame();
  EXPECT_NEAR(Distance(bubble->transform().forward(), Vec3{0, 2, 5}.normalized()), 0.0f, 1e-4f)
      << "its forward axis points straight away from the camera";

  // The camera goes from the origin to (0, 0, 10), so the direction from it to the bubble changes
  // from (0, 2, 5) to (0, 2, -5).
  walker->step = {0, 0, 10};  // this frame's Update takes the camera past the bubble
  frame();
  EXPECT_NEAR(Distance(bubble->transform().forward(), Vec3{0, 2, -5}.normalized()), 0.0f, 1e-4f)
      << "seen from behind, it has turned round in the same frame";
  EXPECT_NEAR(bubble->transform().right().y, 0.0f, 1e-4f) << "no roll: the world's up stays up";
}

}  // namespace
}  // namespace hudtest
