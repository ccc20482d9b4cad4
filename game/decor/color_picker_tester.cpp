// The colour shop: preview, buy, back to the bought colour, the not-enough-coins pop-up.
#include "game/decor/color_picker_tester.h"

#include <string>

#include "engine/store/prefs.h"
#include "engine/ui/graphic.h"
#include "game/core/hooks.h"
#include "game/core/station_stats.h"
#include "game/core/hud/wall_colour_links.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"
#include "game/frontend/sound/sound_manager.h"
#include "kits/tween/tween.h"
#include "engine/core/saturate.h"

using namespace engine;
namespace K = PrefConstaint;

// Two colours held by the computer's WallColourFields drive this shop: Color is the preview and
// DefaultColor the bought one. A picker change goes through onColour into the preview material and
// Color, and SetButtons then compares the two colours to choose which buttons show. BuyColor
// copies Color over DefaultColor and saves it, while SetDefaultColor copies the other way. Without
// a computer, these steps do nothing beyond the click sound.
GS_METHODS(ColorPickerTester, {"BuyColor", &ColorPickerTester::BuyColor},
           {"SetDefaultColor", &ColorPickerTester::SetDefaultColor}, {"NoCash_Ok", &ColorPickerTester::NoCash_Ok},
           {"OpenColorPicker", &ColorPickerTester::OpenColorPicker},
           {"changeValue", &ColorPickerTester::changeValue}, {"SetButtons", &ColorPickerTester::SetButtons},
           {"SetBtnText", &ColorPickerTester::SetBtnText})

namespace {

constexpr float kPopupSeconds = 0.5f;

// Sets the emission along with the base colour, so both follow the same choice.
void paint(Material* m, engine::Color c) {
  if (!m) return;
  m->color = c;
  m->SetColor(kEmissionColorProperty, c);
}

void computerClick() { Sfx::Play(&AudioClipsSource::ComputerClip); }

}  // namespace

// Compares squared distance over all four channels, alpha included. The limit is tiny: a single
// channel off by 1/255 gives about 0.000015 and already counts as different.
bool ColorPickerTester::SameColour(engine::Color a, engine::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < kSameColour;
}

// --- Creation and scene start ---------------------------------------------------------

void ColorPickerTester::Awake() {
  instance_field::FirstOneWins(Instance, this);
  // The computer drops an unbought preview through this when the colour shop closes.
  Handle<ColorPickerTester> self(this);
  Hooks::Bind("SetDefaultColor", [self] {
    if (self) self->SetDefaultColor();
  }, this);
}

void ColorPickerTester::Start() {
  if (WallColourFields* c = WallColourLinks::Computer()) {
    if (Prefs::HasKey(PrefLiteral::SavedColor)) {
      WallColourLinks::GetSavedColor();
    } else {
      // Nothing was saved yet, so the scene's default counts as bought and the preview starts from
      // it.
      c->Color = c->DefaultColor;
      paint(c->OrignalMaterial.get(), c->DefaultColor);
    }
  }
  SetBtnText();
  // Called by name, so changeValue has to stay in the method table above.
  Invoke("changeValue", 0.01f);
}

// --- The preview ----------------------------------------------------------------------

void ColorPickerTester::changeValue() {
  kits::ColorPicker* p = picker.get();
  WallColourFields* c = WallColourLinks::Computer();
  if (!p || !c) return;
  // Once: a listener added on every call would answer each change many times over.
  if (!subscribed_) {
    Handle<ColorPickerTester> self(this);
    p->onValueChanged.AddListener([self](engine::Color colour) {
      if (self) self->onColour(colour);
    });
    subscribed_ = true;
  }
  p->setCurrentColor(c->Color);
  if (material) {
    material->color = p->CurrentColor();
    material->SetColor(kEmissionColorProperty, c->Color);
  }
}

// Color must be stored before SetButtons runs, since that compares it with the bought colour.
void ColorPickerTester::onColour(engine::Color colour) {
  paint(material.get(), colour);
  if (WallColourFields* c = WallColourLinks::Computer()) c->Color = colour;
  SetButtons();
}

void ColorPickerTester::SetButtons() {
  WallColourFields* c = WallColourLinks::Computer();
  if (!c) return;
  // Worked out by comparison, not from a flag: moving the picker back onto the bought colour
  // brings the selected button back with no purchase.
  const bool bought = SameColour(c->Color, c->DefaultColor);
  SetActive(BuyButton, !bought);
  SetActive(DefaultButton, !bought);
  SetActive(SelectedButton, bought);
  SetBtnText();
}

void ColorPickerTester::SetBtnText() {
  if (!BuyButton) return;
  // The label is written from the same price that BuyColor charges, so the two cannot differ.
  if (auto* t = BuyButton->GetComponentInChildren<ui::Text>(true)) t->text = std::to_string(ColorBuyPrice);
}

void ColorPickerTester::SetDefaultColor() {
  WallColourFields* c = WallColourLinks::Computer();
  if (!c) return;
  if (kits::ColorPicker* p = picker.get()) {
    p->setCurrentColor(c->DefaultColor);
    if (material) material->color = p->CurrentColor();
  }
  // Has to precede changeValue, which hands Color to the picker and to the preview's emission;
  // otherwise the dropped preview would come back.
  c->Color = c->DefaultColor;
  changeValue();
  SetButtons();
}

// IsOpen starts out true, so the first call closes the picker. Closing drops an unbought preview
// before the picker is hidden.
void ColorPickerTester::OpenColorPicker() {
  const bool wasOpen = IsOpen;
  IsOpen = !IsOpen;
  if (wasOpen) SetDefaultColor();
  if (picker) picker->gameObject().SetActive(IsOpen);
}

// --- Buying ---------------------------------------------------------------------------

void ColorPickerTester::BuyColor() {
  WallColourFields* c = WallColourLinks::Computer();
  const int coins = Prefs::GetInt(K::Total_Coins);
  // Having exactly the price is enough: at a price of 100, 99 coins bring the pop-up and 100 buy.
  if (c && coins < ColorBuyPrice) {
    SetActive(c->NoCashPannel, true);
    if (GameObject* bg = c->NoCashBg.get()) tween::Scale(bg, 1.0f, kPopupSeconds).setEase(tween::Ease::InOutBack);
  } else if (c) {
    // The coins cover the price here, so 250 coins at a price of 100 leave 150. The price is
    // widened before it is negated so that the negation cannot overflow.
    Prefs::SetInt(K::Total_Coins, engine::addSaturated(coins, -std::int64_t(ColorBuyPrice)));
    StationStats::Spent(CoinSpend::Decoration, ColorBuyPrice);
    if (ui::Text* t = c->CoinsTextInsidePaint.get()) {
      std::string line = "$";
      line += std::to_string(coins - ColorBuyPrice);
      t->text = line;
    }
    // From here the preview is the bought colour; SetButtons below relies on this to swap the buy
    // button for the selected one.
    c->DefaultColor = c->Color;
    paint(c->OrignalMaterial.get(), c->Color);
    SetButtons();
    WallColourLinks::SaveColor();
  }
  computerClick();
}

void ColorPickerTester::NoCash_Ok() {
  computerClick();
  WallColourFields* c = WallColourLinks::Computer();
  GameObject* bg = c ? c->NoCashBg.get() : nullptr;
  // With no background to shrink, the panel is hidden at once.
  if (!bg) {
    if (c) SetActive(c->NoCashPannel, false);
    return;
  }
  // The callback runs after this method has returned, so it keeps its own handle and tests it. The
  // panel is hidden only at the end, which leaves the shrinking visible.
  Handle<GameObject> pannel = c->NoCashPannel;
  tween::Scale(bg, 0.0f, kPopupSeconds).setEase(tween::Ease::InOutBack).setOnComplete([pannel] {
    if (pannel) pannel->SetActive(false);
  });
}
