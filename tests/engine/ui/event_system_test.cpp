// The pointer on the UI: which widget a touch lands on, and what buttons, sliders and
// toggles do with presses, releases and clicks, from the mouse and from scripted play.
#include <string>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace uitest {
namespace {

// Moves a pointer over widgets on a canvas and checks which of them is hit and which listeners
// run. The fixture gives each test a Station, whose counters are bound to buttons by method name,
// and a HUD canvas to put widgets on. Mouse tests feed one position and button state a frame, so a
// press and its release take two calls; scripted tests name a button and let the event system do
// the rest. Counters are not reset within a test, so later expectations build on the earlier
// steps.
class Station : public Component {
  GS_COMPONENT(Station)
 public:
  int poles = 0, fills = 0, stops = 0;
  void pole() { ++poles; }
  void FillPetroll() { ++fills; }
  void StopFill() { ++stops; }
};
// AddListener finds methods by the strings in this table. The match is case-sensitive: "pole"
// binds, while "Pole" stops the program in a test further down.
GS_METHODS(Station, {"pole", &Station::pole}, {"FillPetroll", &Station::FillPetroll},
           {"StopFill", &Station::StopFill})

class PointerTest : public UiTest {
 protected:
  PointerTest() {
    station = GameObject::Create("Station")->AddComponent<Station>();
    hud = canvas("HUD");
  }
  // At its default place it spans x 590 to 690 and y 330 to 390, so kCentre hits it and {10, 10}
  // does not.
  ui::Button* poleButton(Vec2 pos = {}) {
    ui::Button* b = button("PoleBtn", *hud, {0.5f, 0.5f}, {100, 60}, pos);
    b->onClick.AddListener(station, "pole");
    return b;
  }
  ui::EventSystem& es() { return ui::EventSystem::get(); }

  // Belongs to the scene, not to the fixture. One test destroys it and must not read this pointer
  // afterwards.
  Station* station;
  ui::Canvas* hud;
};

// The middle of a 1280 by 720 screen, where a widget anchored at {0.5, 0.5} with no offset is
// centred.
const Vec2 kCentre{640, 360};

// The game's look control: asks every Update whether the pointer is on the UI.
class Look : public Component {
  GS_COMPONENT(Look)
 public:
  // Gains one entry per Update, so its order is the order of the frames.
  std::vector<bool> seen;
  void Update() override { seen.push_back(ui::EventSystem::get().pointerOverUi()); }
};
GS_NO_METHODS(Look)

TEST_F(PointerTest, TopMostWidgetTakesThePointer) {
  ui::Button* below = poleButton();
  ui::Button* above = button("Above", *hud, {0.5f, 0.5f}, {40, 40});  // later sibling
  EXPECT_EQ(es().raycast(kCentre).handler, above);
  // x is 680 here, past the right edge of the upper button at 660 but still inside the lower one,
  // which ends at 690.
  EXPECT_EQ(es().raycast(kCentre + Vec2{40, 0}).handler, below);
  EXPECT_FALSE(es().raycast({10, 10}));

  // A canvas with a higher sorting order covers one created later with a lower order.
  ui::Canvas* top = canvas("Pause", 5);
  ui::Canvas* low = canvas("Low", -1);
  ui::Button* pause = button("Resume", *top, {0.5f, 0.5f}, {300, 300});
  button("Hidden", *low, {0.5f, 0.5f}, {300, 300});
  EXPECT_EQ(es().raycast(kCentre).handler, pause);
  // At -5 the canvas falls beneath Low at -1 as well as the HUD, and the hit goes back to the
  // HUD's upper button. The new order has to count at the next raycast, with no frame in between.
  top->sortingOrder = -5;
  EXPECT_EQ(es().raycast(kCentre).handler, above);
}

TEST_F(PointerTest, HiddenWidgetsLetThePointerThrough) {
  ui::Button* below = poleButton();
  ui::Button* cover = button("Cover", *hud, {0.5f, 0.5f}, {300, 300});
  GameObject& c = cover->gameObject();

  // Each way of hiding comes with its undo, so one cover serves all rows. The lambdas capture
  // nothing, which lets them convert to plain function pointers.
  struct Hide {
    const char* how;
    void (*hide)(GameObject&);
    void (*show)(GameObject&);
  };
  const Hide ways[] = {
      {"inactive", [](GameObject& g) { g.SetActive(false); }, [](GameObject& g) { g.SetActive(true); }},
      {"scale 0", [](GameObject& g) { g.transform().setLocalScale({0, 0, 1}); },
       [](GameObject& g) { g.transform().setLocalScale({1, 1, 1}); }},
      {"graphic off", [](GameObject& g) { g.GetComponent<ui::Image>()->setEnabled(false); },
       [](GameObject& g) { g.GetComponent<ui::Image>()->setEnabled(true); }},
      {"no raycast target", [](GameObject& g) { g.GetComponent<ui::Image>()->raycastTarget = false; },
       [](GameObject& g) { g.GetComponent<ui::Image>()->raycastTarget = true; }},
  };
  for (const Hide& w : ways) {
    w.hide(c);
    EXPECT_EQ(es().raycast(kCentre).handler, below) << w.how;
    // Showing it again proves that the hiding was what let the pointer through, and leaves the
    // cover whole for the next row.
    w.show(c);
    EXPECT_EQ(es().raycast(kCentre).handler, cover) << w.how;
  }
  // A transparent image still takes the pointer: an invisible touch area.
  cover->GetComponent<ui::Image>()->color = Color::clear();
  EXPECT_EQ(es().raycast(kCentre).handler, cover);

  hud->setEnabled(false);
  EXPECT_FALSE(es().raycast(kCentre)) << "a disabled canvas takes nothing";
}

TEST_F(PointerTest, ANonInteractableButtonSwallowsTheTouch) {
  // Lies under the locked button to catch a touch that falls through.
  poleButton();
  ui::Button* locked = button("Locked", *hud, {0.5f, 0.5f}, {300, 300});
  int lockedClicks = 0;
  locked->onClick.AddListener([&] { ++lockedClicks; });
  locked->interactable = false;
  frame(kCentre, true);
  frame(kCentre, false);
  EXPECT_EQ(lockedClicks, 0);
  EXPECT_EQ(station->poles, 0) << "the button below must not get it";
  EXPECT_EQ(locked->tint(), locked->disabledColor);

  locked->interactable = true;
  frame(kCentre, true);
  frame(kCentre, false);
  EXPECT_EQ(lockedClicks, 1);
}

TEST_F(PointerTest, ALockedButtonHearsEachPressItRefusesAndNothingElse) {
  ui::Button* locked = button("Locked", *hud, {0.5f, 0.5f}, {300, 300});
  int refused = 0, clicks = 0;
  locked->onRefused.AddListener([&] { ++refused; });
  locked->onClick.AddListener([&] { ++clicks; });
  locked->interactable = false;
  frame(kCentre, true);
  frame(kCentre, true);
  frame(kCentre, false);
  EXPECT_EQ(refused, 1) << "once a press, not every frame it is held";
  EXPECT_EQ(clicks, 0);

  locked->interactable = true;
  frame(kCentre, true);
  frame(kCentre, false);
  EXPECT_EQ(refused, 1) << "an unlocked button refuses nothing";
  EXPECT_EQ(clicks, 1);

  locked->interactable = false;
  // interactable is still false, so the press would count as refused if the enabled state were not
  // looked at first.
  locked->setEnabled(false);
  frame(kCentre, true);
  frame(kCentre, false);
  EXPECT_EQ(refused, 1) << "a switched-off button hears nothing";
}

TEST_F(PointerTest, LabelsAndIconsPassTheTouchToTheirButton) {
  ui::Button* b = poleButton();
  GameObject* label = widget("Label", *b, {0.5f, 0.5f}, {80, 30});
  label->AddComponent<ui::Text>()->text = "POLE";
  ui::RaycastHit hit = es().raycast(kCentre);
  // A hit carries two answers: the graphic that was struck and the handler above it in the
  // hierarchy that reacts. The label has no handler of its own, so its parent button gets the
  // touch.
  EXPECT_EQ(&hit.graphic->gameObject(), label);
  EXPECT_EQ(hit.handler, b);
}

TEST_F(PointerTest, PressReleaseAndClickByName) {
  ui::Button* fill = button("PetrolFillBtn", *hud, {0.5f, 0.5f}, {100, 100});
  fill->onPress.AddListener(station, "FillPetroll");
  fill->onRelease.AddListener(station, "StopFill");
  // A bound name is the component's type, a dot and the method.
  EXPECT_EQ(fill->onPress.boundNames(), (std::vector<std::string>{"Station.FillPetroll"}));

  frame(kCentre, true);
  EXPECT_EQ(station->fills, 1);
  EXPECT_TRUE(fill->isPressed());
  EXPECT_EQ(fill->tint(), fill->pressedColor);
  frame(kCentre, true);  // held: nothing new
  EXPECT_EQ(station->fills, 1);
  EXPECT_EQ(station->stops, 0);
  frame(kCentre, false);
  EXPECT_EQ(station->stops, 1);
  EXPECT_FALSE(fill->isPressed());
}

TEST_F(PointerTest, AClickNeedsTheReleaseOverTheSameButton) {
  ui::Button* b = poleButton();
  int released = 0;
  b->onRelease.AddListener([&] { ++released; });
  frame(kCentre, true);
  frame({10, 10}, true);  // dragged off
  frame({10, 10}, false);
  EXPECT_EQ(released, 1) << "the pressed button hears the release wherever it is";
  EXPECT_EQ(station->poles, 0);

  frame({10, 10}, true);  // pressed elsewhere, released over the button
  frame(kCentre, false);
  EXPECT_EQ(station->poles, 0);

  frame(kCentre, true);
  frame(kCentre, false);
  EXPECT_EQ(station->poles, 1);
}

TEST_F(PointerTest, AQuickTapBetweenTwoFramesStillClicks) {
  poleButton();
  Input::setMousePosition(kCentre);
  // Down and up both arrive before the single step, so the button is already up when the frame
  // runs. Looking only at the current state would miss the tap.
  Input::setMouseButton(0, true);
  Input::setMouseButton(0, false);
  rt.step(1.0f / 60);
  Input::endFrame();
  EXPECT_EQ(station->poles, 1);
}

TEST_F(PointerTest, PointerOverUiIsKnownBeforeTheGamesUpdate) {
  poleButton();
  auto* look = GameObject::Create("Look")->AddComponent<Look>();
  frame({10, 10}, true);   // a drag on open ground
  frame({10, 10}, false);
  frame(kCentre, true);    // a press on the button
  frame({10, 10}, true);   // dragged off while held
  frame({10, 10}, false);
  // The fourth frame is true although the pointer is over open ground, because the button still
  // holds the press. The fifth is false, so the release is handled before Update runs.
  EXPECT_EQ(look->seen, (std::vector<bool>{false, false, true, true, false}));
}

TEST_F(PointerTest, ACapturedPointerIsNotOnTheUi) {
  poleButton();
  Input::setPointerCaptured(true);
  frame(kCentre, true);
  frame(kCentre, false);
  EXPECT_FALSE(es().pointerOverUi());
  EXPECT_EQ(station->poles, 0);
  // Input is static, so the capture is undone by hand or it would reach the next test. The checks
  // above are EXPECTs, which let a failing test still get here.
  Input::setPointerCaptured(false);
}

TEST_F(PointerTest, ScriptedPlayClicksThroughTheSamePath) {
  ui::Button* b = poleButton();
  EXPECT_TRUE(es().click("PoleBtn"));
  // The click takes effect within the call; no frame is stepped before the counter is read.
  EXPECT_EQ(station->poles, 1);

  LogCapture log;
  b->gameObject().SetActive(false);
  EXPECT_FALSE(es().click("PoleBtn"));
  EXPECT_TRUE(log.contains("Button 'PoleBtn' is not visible on the screen.", LogLevel::Warning));
  // Each obstacle is removed before the next is set up, so every warning has a single cause.
  b->gameObject().SetActive(true);

  b->interactable = false;
  EXPECT_FALSE(es().click("PoleBtn"));
  EXPECT_TRUE(log.contains("Button 'PoleBtn' is not interactable.", LogLevel::Warning));
  b->interactable = true;

  GameObject* panel = widget("ComputerPanel", *hud, {0.5f, 0.5f}, {400, 400});
  // The panel has an image and no handler, which is enough to block the button beneath it.
  panel->AddComponent<ui::Image>();
  EXPECT_FALSE(es().click("PoleBtn"));
  EXPECT_TRUE(log.contains("Button 'PoleBtn' is covered by 'ComputerPanel' at (640, 360).",
                           LogLevel::Warning));
  EXPECT_FALSE(es().click("NoSuchBtn"));
  EXPECT_TRUE(log.contains("No button named 'NoSuchBtn' is in the scene."));
  EXPECT_EQ(station->poles, 1);
}

TEST_F(PointerTest, ScriptedHoldSpansFrames) {
  ui::Button* fill = button("PetrolFillBtn", *hud, {0.5f, 0.5f}, {100, 100});
  fill->onPress.AddListener(station, "FillPetroll");
  fill->onRelease.AddListener(station, "StopFill");
  ASSERT_TRUE(es().press("PetrolFillBtn"));
  // Half a second in which the test sets no mouse button. The idle mouse must not end a hold that
  // was started by script.
  rt.stepFrames(30, 1.0f / 60);
  EXPECT_TRUE(fill->isPressed());
  EXPECT_TRUE(es().pointerOverUi());
  EXPECT_EQ(es().held(), fill);
  EXPECT_TRUE(es().release("PetrolFillBtn"));
  EXPECT_EQ(station->fills, 1);
  EXPECT_EQ(station->stops, 1);
  EXPECT_FALSE(es().release("PetrolFillBtn")) << "nothing is held any more";
}

TEST_F(PointerTest, PressableButtonsAreTheOnesAPlayerCanReach) {
  poleButton();
  ui::Button* other = button("TrashPickBtn", *hud, {1, 0}, {80, 80}, {-60, 60});
  // Centred on (60, 60), it spans 20 to 100 both ways and so lies wholly under Sheet, which is
  // created later and spans 0 to 200.
  button("Covered", *hud, {0, 0}, {80, 80}, {60, 60});
  widget("Sheet", *hud, {0, 0}, {200, 200}, {100, 100})->AddComponent<ui::Image>();
  button("Off", *hud, {0, 1}, {80, 80}, {60, -60})->interactable = false;
  EXPECT_EQ(es().pressableButtons(), (std::vector<std::string>{"PoleBtn", "TrashPickBtn"}));
  other->gameObject().SetActive(false);
  EXPECT_EQ(es().pressableButtons(), (std::vector<std::string>{"PoleBtn"}));
}

TEST_F(PointerTest, ListenersOfDestroyedComponentsAreSkipped) {
  ui::Button* b = poleButton();
  int other = 0;
  b->onClick.AddListener([&] { ++other; });
  Destroy(station);
  // Steps once so that the destruction has taken effect before the click. The station's listener
  // was added first, so the dead one stands ahead of the counter.
  rt.step(1.0f / 60);
  LogCapture log;
  EXPECT_TRUE(es().click(*b));
  EXPECT_EQ(other, 1) << "the listeners after the dead one still hear the click";
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PointerTest, BindingAnUnknownMethodNameStopsTheProgram) {
  ui::Button* b = poleButton();
  // A death test runs the statement in a child process, so the program's end there does not take
  // the test run with it. The text is matched against the child's error output.
  EXPECT_DEATH(b->onClick.AddListener(station, "Pole"), "Station has no method of that name");
}

TEST_F(PointerTest, SliderFollowsTheDragAndReportsChanges) {
  GameObject* go = widget("Sensitivity", *hud, {0.5f, 0.5f}, {400, 40});
  go->AddComponent<ui::Image>();
  auto* s = go->AddComponent<ui::Slider>();
  s->minValue = 0.5f;
  s->maxValue = 4.5f;
  GameObject* fill = widget("Fill", *go, {0, 0}, {0, 0});
  s->fillRect = fill->GetComponent<ui::RectTransform>();
  std::vector<float> heard;
  s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  s->setValue(2);
  EXPECT_FLOAT_EQ(s->value(), 2);
  // The range is 4 wide, so a value of 2 lies (2 - 0.5) / 4 = 0.375 of the way along. The slider
  // shows this by moving the fill's right anchor.
  EXPECT_FLOAT_EQ(fill->GetComponent<ui::RectTransform>()->anchorMax.x, 0.375f);
  s->setValue(2);  // no change, no call
  s->setValue(99);
  EXPECT_FLOAT_EQ(s->value(), 4.5f);

  frame({440, 360}, true);  // the left end of the bar
  EXPECT_NEAR(s->value(), 0.5f, 1e-4);
  // The bar is 400 wide and runs from x 440 to 840. At 740 the pointer is 300 along, or 0.75,
  // which gives 0.5 + 0.75 * 4 = 3.5.
  frame({740, 360}, true);  // dragged to three quarters
  EXPECT_NEAR(s->value(), 3.5f, 1e-4);
  frame({2000, 360}, false);  // past the end while letting go
  // The four calls are 2, 4.5, 0.5 and 3.5. Setting 2 again and letting go at x 2000 add none.
  EXPECT_EQ(heard.size(), 4u);
  EXPECT_NEAR(heard.back(), 3.5f, 1e-4) << "a release alone moves nothing";

  s->wholeNumbers = true;
  s->setValue(2.6f);
  // Whole numbers count from zero, not in steps from the minimum of 0.5, which would have given
  // 2.5.
  EXPECT_FLOAT_EQ(s->value(), 3);
}

TEST_F(PointerTest, ToggleFlipsOnClickAndShowsItsMark) {
  GameObject* go = widget("MusicToggle", *hud, {0.5f, 0.5f}, {60, 60});
  go->AddComponent<ui::Image>();
  auto* t = go->AddComponent<ui::Toggle>();
  auto* mark = widget("Check", *go, {0.5f, 0.5f}, {30, 30})->AddComponent<ui::Image>();
  t->graphic = mark;
  std::vector<bool> heard;
  t->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  EXPECT_TRUE(es().click("MusicToggle"));
  // A new toggle starts switched on, so the first click turns it off.
  EXPECT_FALSE(t->isOn());
  EXPECT_FALSE(mark->enabled());
  // With the mark disabled, this click lands on the toggle's own image instead.
  EXPECT_TRUE(es().click("MusicToggle"));
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_TRUE(mark->enabled());
}

}  // namespace
}  // namespace uitest
