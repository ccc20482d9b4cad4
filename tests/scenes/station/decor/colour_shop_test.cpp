// The colour shop as a player uses it: from the computer, the picker moved by the pointer,
// the colour bought with exactly the price, kept over a restart; a preview not bought goes
// when the shop closes; too few coins bring the pop-up.
#include "engine/render/camera.h"
#include "tests/scenes/station/decor/decor_fixture.h"

namespace station_test {
namespace {

// Follows one purchase through its three stages. The picker changes only the preview (cm.Color and
// the shop's material), buying copies it to the wall material and DefaultColor, and a reload
// brings it back from SavedColor.
TEST_F(DecorTest, AColourBoughtWithExactlyThePriceGoesOnTheWallsAndStaysThereAfterARestart) {
  loadOpenStation({{"Coins", 100}});
  walkBehindTheCounter();
  openComputer();
  ASSERT_TRUE(press("PaintChangeBtn")) << "the computer's COLOURS button opens the colour shop";
  run(0.1);
  EXPECT_TRUE(shown("InsidePaintPannel"));
  EXPECT_FALSE(shown("TouchControlsPanel"));
  // The shop switches the main camera, and closing it must give the view back to PlayerCamera, as
  // checked further down.
  EXPECT_EQ(Camera::main(), find("PaintInsideCamera")->GetComponent<Camera>()) << "the view of the inside walls";
  EXPECT_EQ(textOf("CoinsTextInsidePaint"), "$100");
  EXPECT_TRUE(shown("SelectedButton")) << "the walls' own colour is showing";
  EXPECT_FALSE(shown("BuyButton"));

  ComputerManager& cm = computer();
  ColorPickerTester& shop = *ColorPickerTester::Instance;
  // A copy, not a reference, so it still holds the old wall colour after the purchase.
  const Color before = cm.OrignalMaterial->color;
  // The drag's end point sets the value: first the hue at 0.55 of the bar's height, then the
  // square at 0.7 across and 0.6 up.
  drag("Hue", {0.5f, 0.1f}, {0.5f, 0.55f});
  drag("SaturationValue", {0.2f, 0.9f}, {0.7f, 0.6f});
  const Color picked = shop.picker->CurrentColor();
  // Makes sure the drags really moved the colour; otherwise the preview checks below would pass
  // without proving anything.
  EXPECT_FALSE(ColorPickerTester::SameColour(picked, before));
  EXPECT_EQ(cm.Color, picked) << "the preview follows the picker";
  EXPECT_EQ(shop.material->color, picked);
  EXPECT_EQ(shop.material->GetColor(kEmissionColorProperty), picked);
  EXPECT_EQ(cm.OrignalMaterial->color, before) << "nothing is on the walls before it is bought";
  EXPECT_TRUE(shown("BuyButton"));
  EXPECT_TRUE(shown("DefaultButton"));
  EXPECT_FALSE(shown("SelectedButton"));
  EXPECT_EQ(textOf("BuyPriceText"), "100");

  ASSERT_TRUE(press("BuyButton"));
  EXPECT_EQ(Prefs::GetInt("Coins"), 0);
  EXPECT_EQ(textOf("CoinsTextInsidePaint"), "$0");
  EXPECT_EQ(cm.OrignalMaterial->color, picked) << "the wall material takes the colour";
  EXPECT_EQ(cm.OrignalMaterial->GetColor(kEmissionColorProperty), picked);
  EXPECT_EQ(cm.DefaultColor, picked);
  EXPECT_TRUE(shown("SelectedButton"));
  EXPECT_FALSE(shown("BuyButton"));
  // Six characters hold red, green and blue without alpha; HexToColor turns them back into a
  // colour after the restart.
  const std::string saved = Prefs::GetString("SavedColor");
  EXPECT_EQ(saved.size(), 6u);
  EXPECT_GE(audio().starts("ComputerClip"), 4);

  // With nothing left, another colour brings the pop-up and changes nothing.
  drag("SaturationValue", {0.7f, 0.6f}, {0.3f, 0.3f});
  // The drag before this is needed: while the bought colour is showing, BuyButton is hidden and
  // could not be pressed.
  ASSERT_TRUE(press("BuyButton"));
  EXPECT_TRUE(shown("NoCashPannel"));
  // Gives the pop-up's scale-in time to finish before its size is read.
  run(0.6);
  EXPECT_FLOAT_EQ(find("NoCashBg")->transform().localScale().x, 1.0f);
  EXPECT_EQ(Prefs::GetInt("Coins"), 0);
  EXPECT_EQ(cm.OrignalMaterial->color, picked);
  ASSERT_TRUE(press("NoCashOkBtn"));
  run(0.6);
  EXPECT_FALSE(shown("NoCashPannel"));

  // Closing drops the unbought preview.
  ASSERT_TRUE(press("InsidePaintBackBtn"));
  EXPECT_FALSE(shown("InsidePaintPannel"));
  EXPECT_TRUE(shown("TouchControlsPanel"));
  EXPECT_EQ(Camera::main(), find("PlayerCamera")->GetComponent<Camera>());
  // The preview falls back to the last bought colour, not to the one the walls had at the start.
  EXPECT_EQ(cm.Color, picked);
  EXPECT_EQ(shop.material->color, picked) << "the preview is back to the bought colour";
  EXPECT_EQ(shop.picker->CurrentColor(), picked);
  EXPECT_EQ(cm.OrignalMaterial->color, picked);

  // A restart shows the bought colour, as it was stored.
  load();
  run(0.1);
  // Storing rounds each channel to a byte, so the restored colour may differ slightly from the
  // picked one: 0.5 becomes 128/255, about 0.502. It is therefore compared with the picked colour
  // within half a byte step, but exactly with the decoded string.
  const Color restored = ComputerManager::HexToColor(saved);
  // The manager and the shop are fetched again here, because cm and shop were taken before the
  // reload.
  ExpectSameColour(computer().OrignalMaterial->color, picked);
  EXPECT_EQ(computer().OrignalMaterial->color, restored);
  EXPECT_EQ(ColorPickerTester::Instance->material->color, restored);
  EXPECT_EQ(ColorPickerTester::Instance->picker->CurrentColor(), restored);
}

// Whether a colour counts as bought depends on its value, not on how the picker got there: leaving
// the bought spot shows BuyButton, and coming back hides it without a second payment.
TEST_F(DecorTest, MovingThePickerBackOntoTheBoughtColourShowsTheSelectedMarker) {
  loadOpenStation({{"Coins", 500}});
  walkBehindTheCounter();
  openDecorationMenu();
  ASSERT_TRUE(press("ColourShopBtn")) << "the decoration menu opens the colour shop too";
  run(0.1);
  // This end point, 0.8 by 0.8, is the spot bought and the one the picker returns to below.
  drag("SaturationValue", {0.5f, 0.5f}, {0.8f, 0.8f});
  ASSERT_TRUE(press("BuyButton"));
  EXPECT_EQ(Prefs::GetInt("Coins"), 400);
  drag("SaturationValue", {0.8f, 0.8f}, {0.1f, 0.2f});
  EXPECT_TRUE(shown("BuyButton"));
  drag("SaturationValue", {0.1f, 0.2f}, {0.8f, 0.8f});
  EXPECT_TRUE(shown("SelectedButton")) << "the same spot is the same colour";
  EXPECT_FALSE(shown("BuyButton"));
  EXPECT_FALSE(shown("DefaultButton"));

  // The reset button drops a preview as closing does.
  drag("SaturationValue", {0.8f, 0.8f}, {0.4f, 0.4f});
  ASSERT_TRUE(press("DefaultButton"));
  // DefaultColor is the colour bought above, so the reset goes back to that and not to the scene's
  // first colour.
  EXPECT_EQ(computer().Color, computer().DefaultColor);
  EXPECT_TRUE(shown("SelectedButton"));

  // The picker can be put away; putting it away drops a preview.
  drag("SaturationValue", {0.4f, 0.4f}, {0.6f, 0.2f});
  // The same button hides the picker and brings it back. A preview must be showing before the
  // first press, or the check that it is dropped would prove nothing.
  ASSERT_TRUE(press("OpenColorPickerBtn"));
  EXPECT_FALSE(shown("ColorPicker"));
  EXPECT_EQ(computer().Color, computer().DefaultColor);
  ASSERT_TRUE(press("OpenColorPickerBtn"));
  EXPECT_TRUE(shown("ColorPicker"));
}

// The rule is static and needs no scene, hence a plain TEST. The two green values bracket the
// threshold: a difference of 0.000005 is still the same colour, 0.00002 is another.
TEST(ColourShopRule, ColoursCloserThanTheThresholdAreTheBoughtOne) {
  const Color bought{0.4f, 0.5f, 0.6f, 1};
  EXPECT_TRUE(ColorPickerTester::SameColour(bought, bought));
  EXPECT_TRUE(ColorPickerTester::SameColour(bought, {0.4f, 0.500005f, 0.6f, 1}));
  EXPECT_FALSE(ColorPickerTester::SameColour(bought, {0.4f, 0.50002f, 0.6f, 1}));
  EXPECT_FALSE(ColorPickerTester::SameColour(bought, {0.4f, 0.5f, 0.6f, 0.99f})) << "alpha counts too";
}

// With no SavedColor stored, the walls, the preview material and the picker must all start from
// DefaultColor.
TEST_F(DecorTest, WithoutABoughtColourTheShopStartsOnTheScenesColour) {
  loadOpenStation();
  run(0.1);
  // Checked after the load and some frames, so it also shows that opening the station doesn't
  // store a colour by itself.
  EXPECT_FALSE(Prefs::HasKey("SavedColor"));
  EXPECT_EQ(computer().OrignalMaterial->color, computer().DefaultColor);
  EXPECT_EQ(ColorPickerTester::Instance->material->color, computer().DefaultColor);
  EXPECT_EQ(ColorPickerTester::Instance->picker->CurrentColor(), computer().DefaultColor);
}

}  // namespace
}  // namespace station_test
