// The computer's screen and sub-panels, the truck gauge and the wall colour.
#include "game/shop/computer_manager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/store/prefs.h"
#include "game/core/hooks.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"
#include "game/shop/shop_links.h"
#include "kits/tween/tween.h"

using namespace engine;
namespace K = PrefConstaint;

GS_METHODS(ComputerManager, {"computerPannelFun", &ComputerManager::computerPannelFun},
           {"computerpannelback", &ComputerManager::computerpannelback},
           {"StockPannelFun", &ComputerManager::StockPannelFun},
           {"Stockpannelback", &ComputerManager::Stockpannelback},
           {"PetrolPannelFun", &ComputerManager::PetrolPannelFun},
           {"PetrolPannelBackFun", &ComputerManager::PetrolPannelBackFun},
           {"PaintBtnClick", &ComputerManager::PaintBtnClick},
           {"PaintBtnBackClick", &ComputerManager::PaintBtnBackClick},
           {"WallPicturePannelFun", &ComputerManager::WallPicturePannelFun},
           {"WallPicturelBackFun", &ComputerManager::WallPicturelBackFun},
           {"PaintPannelFun", &ComputerManager::PaintPannelFun},
           {"PaintPannelBackFun", &ComputerManager::PaintPannelBackFun},
           {"InsidePaintPannelFun", &ComputerManager::InsidePaintPannelFun},
           {"InsidePaintPannelBackFun", &ComputerManager::InsidePaintPannelBackFun},
           {"stockOrder", &ComputerManager::stockOrder},
           {"PetrolOrderComplete", &ComputerManager::PetrolOrderComplete},
           {"SaveColor", &ComputerManager::SaveColor}, {"GetSavedColor", &ComputerManager::GetSavedColor})

namespace {

// Start, SaveColor and GetSavedColor share this key. Changing it would make colours in existing
// saves look unbought.
constexpr const char* kSavedColor = "SavedColor";

}  // namespace

// --- Creation and scene start ---------------------------------------------------------

void ComputerManager::Awake() {
  instance_field::LastOneWins(insatnce, this);
  // The gas truck's calls: it books its delivery here and ends the distance gauge.
  Handle<ComputerManager> self(this);
  Hooks::Bind("PetrolOrderComplete", [self] { self->PetrolOrderComplete(); }, this);
  Hooks::Bind("HideGasTruckDistance", [self] {
    // Clearing the flag is what ends the gauge. Hiding the container alone would not last, because
    // Update shows it again on each frame while the flag is set.
    self->showDistance = false;
    if (self->DistanceImg)
      if (Transform* box = self->DistanceImg->transform().parent()) box->gameObject().SetActive(false);
  }, this);
  // The first callback hands out this object's colour fields, or null once the computer is gone,
  // so its users must test the pointer.
  WallColourLinks::BindComputer({[self]() -> WallColourFields* { return self.get(); },
                                 [self] {
                                   if (self) self->SaveColor();
                                 },
                                 [self] {
                                   if (self) self->GetSavedColor();
                                 }});
}

void ComputerManager::Start() {
  // The buttons are shrunk to nothing here so that the first opening has something to grow from.
  for (int i = 0; i < 6; ++i)
    if (GameObject* b = menuButton(i)) tween::Scale(b, 0.0f, kHideSeconds);
  showCoinsInsidePaint();
  // A stored colour also becomes DefaultColor. Without one, the DefaultColor already held by the
  // component is applied to the wall.
  if (Prefs::HasKey(kSavedColor)) {
    GetSavedColor();
  } else {
    Color = DefaultColor;
    applyColor(DefaultColor);
  }
}

// Position i pairs with kMenuSeconds[i], from BasketBtn at 0.2 s to StockBtn at 0.7 s. Keep
// StockBtn on the longest time, since closing waits for it. An index outside 0..5 or an unset
// button gives null, which callers skip.
GameObject* ComputerManager::menuButton(int i) const {
  const Handle<GameObject>* order[] = {&BasketBtn, &GasBtn, &PaintChangeBtn, &BacodeBtn, &paintBtn, &StockBtn};
  return i >= 0 && i < 6 ? order[i]->get() : nullptr;
}

void ComputerManager::showCoinsInsidePaint() {
  if (!CoinsTextInsidePaint) return;
  // Appended, not concatenated: GCC 12 misreads "$" + text in release builds.
  std::string coins = "$";
  coins += std::to_string(Prefs::GetInt(K::Total_Coins));
  CoinsTextInsidePaint->text = coins;
}

// --- The screen -----------------------------------------------------------------------

void ComputerManager::computerPannelFun() {
  // The panel is switched on before the tweens start, so the buttons are seen growing.
  SetActive(ComputerPannel, true);
  for (int i = 0; i < 6; ++i) {
    GameObject* b = menuButton(i);
    if (!b) continue;
    // A close still running would hide the screen again when it ends.
    tween::Kill(b);
    tween::Scale(b, 1.0f, kMenuSeconds[i]).setEase(tween::Ease::InOutBack).setIgnoreTimeScale();
  }
  ShopLinks::ComputerClick();
}

void ComputerManager::computerpannelback() {
  Handle<ComputerManager> self(this);
  for (int i = 0; i < 6; ++i) {
    GameObject* b = menuButton(i);
    if (!b) continue;
    // Stops an opening that is still running, which would otherwise pull the same scale the other
    // way.
    tween::Kill(b);
    tween::Tween t = tween::Scale(b, 0.0f, kMenuSeconds[i]).setEase(tween::Ease::InOutBack).setIgnoreTimeScale();
    // StockBtn shrinks for longest, so its end is the end of the whole animation. Hiding the
    // screen on an earlier button would cut the others short. The handle is tested because the
    // computer may be destroyed during those 0.7 s.
    if (b == StockBtn.get())
      t.setOnComplete([self] {
        if (self) SetActive(self->ComputerPannel, false);
      });
  }
  // With no stock button there is no completion to hide the screen, so it goes at once.
  if (!StockBtn) SetActive(ComputerPannel, false);
  // The sub-panels don't wait for the animation. They close now, so the next opening starts from
  // the plain menu.
  SetActive(StockPannel, false);
  SetActive(PetrolPannel, false);
  SetActive(WallPicturePannel, false);
  SetActive(PaintOptionPannel, false);
  ShopLinks::Warn("", false);
  ShopLinks::ComputerClick();
}

void ComputerManager::StockPannelFun() {
  SetActive(StockPannel, true);
  ShopLinks::ComputerClick();
}
void ComputerManager::Stockpannelback() {
  SetActive(StockPannel, false);
  ShopLinks::ComputerClick();
}
void ComputerManager::PetrolPannelFun() {
  SetActive(PetrolPannel, true);
  ShopLinks::ComputerClick();
}
void ComputerManager::PetrolPannelBackFun() {
  SetActive(PetrolPannel, false);
  ShopLinks::ComputerClick();
}
void ComputerManager::PaintBtnClick() { SetActive(PaintOptionPannel, true); }
void ComputerManager::PaintBtnBackClick() { SetActive(PaintOptionPannel, false); }
void ComputerManager::WallPicturePannelFun() {
  SetActive(WallPicturePannel, true);
  ShopLinks::ComputerClick();
}
void ComputerManager::WallPicturelBackFun() {
  SetActive(WallPicturePannel, false);
  ShopLinks::ComputerClick();
}

// The paint screens take the whole screen, so the touch controls and minimap go away.
void ComputerManager::PaintPannelFun() {
  // Closes the menu and the paint options that led here. The computer screen itself stays active
  // until its closing animation ends, so for up to 0.7 s it overlaps with the paint screen.
  computerpannelback();
  ShopLinks::ShowTouchControls(false);
  ShopLinks::EnableNavigationCanvas(false);
  SetActive(PaintPannel, true);
  SetActive(PaintCamera, true);
  ShopLinks::ComputerClick();
}
void ComputerManager::PaintPannelBackFun() {
  ShopLinks::ShowTouchControls(true);
  ShopLinks::EnableNavigationCanvas(true);
  SetActive(PaintPannel, false);
  SetActive(PaintCamera, false);
  ShopLinks::ComputerClick();
}
void ComputerManager::InsidePaintPannelFun() {
  computerpannelback();
  // The balance may have moved since the scene started.
  showCoinsInsidePaint();
  ShopLinks::ShowTouchControls(false);
  ShopLinks::EnableNavigationCanvas(false);
  SetActive(InsidePaintPannel, true);
  SetActive(PaintInsideCamera, true);
  ShopLinks::ComputerClick();
}
void ComputerManager::InsidePaintPannelBackFun() {
  // An unbought preview is dropped.
  Hooks::Run("SetDefaultColor");
  ShopLinks::ShowTouchControls(true);
  ShopLinks::EnableNavigationCanvas(true);
  SetActive(InsidePaintPannel, false);
  SetActive(PaintInsideCamera, false);
  ShopLinks::ComputerClick();
}

// --- The truck gauge ------------------------------------------------------------------

void ComputerManager::Update() {
  // orderPetrol sets showDistance and the truck's hook clears it. An empty truck or tank handle
  // also pauses the gauge, since there is no distance to measure.
  if (!showDistance || !GasTruck || !PetrolTank) return;
  if (DistanceImg)
    if (Transform* box = DistanceImg->transform().parent()) box->gameObject().SetActive(true);
  const float d = Distance(GasTruck->transform().position(), PetrolTank->transform().position());
  // TotalDistance is the gap measured when the truck was created. With 80 at the start and 20
  // left, the target is (80 - 20) / 80 = 0.75. A zero total counts as arrived and avoids the
  // division.
  const float target = TotalDistance > 0 ? (TotalDistance - d) / TotalDistance : 1.0f;
  // The bar closes a share of the remaining gap each frame: at 0.05 s that is 2 * 0.05 = 10
  // percent. The clamp keeps a frame longer than half a second from overshooting the target.
  if (DistanceImg)
    DistanceImg->fillAmount += (target - DistanceImg->fillAmount) * mathf::Clamp01(2 * Time::deltaTime());
  // The cast drops the fraction, so 12.9 shows as "12m".
  if (DistanceText) DistanceText->text = std::to_string(static_cast<int>(d)) + "m";
}

// --- Wall colour ----------------------------------------------------------------------

void ComputerManager::applyColor(engine::Color c) {
  // Without a material nothing is painted, but the callers' Color and DefaultColor still hold
  // their values.
  if (!OrignalMaterial) return;
  OrignalMaterial->color = c;
  // The emission colour must follow the base colour, or the wall would keep glowing in the
  // previous one.
  OrignalMaterial->SetColor(kEmissionColorProperty, c);
}

// Stores the current Color, which may differ from DefaultColor. Each channel is clamped before
// scaling, so the cast to a byte stays within 0..255; 0.5 becomes 127.5 and is stored as 128.
// Alpha is not kept.
void ComputerManager::SaveColor() {
  auto byte = [](float v) {
    // Ties go to the even neighbour, as the default rounding mode does.
    return static_cast<std::uint8_t>(std::nearbyint(mathf::Clamp01(v) * 255.0f));
  };
  Prefs::SetString(kSavedColor, ColorToHex({byte(Color.r), byte(Color.g), byte(Color.b), 255}));
}

// Setting DefaultColor too makes the saved colour the one to fall back to. Start checks for the
// key first, because HexToColor turns an empty string into black.
void ComputerManager::GetSavedColor() {
  const engine::Color c = HexToColor(Prefs::GetString(kSavedColor));
  Color = c;
  DefaultColor = c;
  applyColor(c);
}

std::string ComputerManager::ColorToHex(Color32 c) {
  // Six digits and the terminator need seven bytes. Red 255, green 128, blue 0 gives "FF8000",
  // with zeros padded so that each channel keeps its fixed place for HexToColor.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

engine::Color ComputerManager::HexToColor(const std::string& hex) {
  // A channel that is cut off or doesn't start with a hex digit reads as 0 rather than failing the
  // whole colour: "FF80" gives full red, about half green and no blue.
  auto byteAt = [&hex](size_t at) -> float {
    if (hex.size() < at + 2) return 0;
    unsigned v = 0;
    if (std::sscanf(hex.substr(at, 2).c_str(), "%2x", &v) != 1) return 0;
    return static_cast<float>(v) / 255.0f;
  };
  // Alpha is set to 1, so a restored colour is opaque.
  return {byteAt(0), byteAt(2), byteAt(4), 1};
}
