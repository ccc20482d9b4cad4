// The per-frame aim, the counter and unlock zones, and the action key.
#include "game/core/station/player_raycast_manager.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/prefs.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/core/colour_vision.h"
#include "game/core/station/game_play_handler.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"
#include "kits/touch_controls/first_person_controller.h"
#include "kits/tween/tween.h"

using engine::GameObject;
using engine::Handle;
using engine::Prefs;
namespace K = PrefConstaint;

// Each frame a ray from the camera finds an object, its tag selects the button to show and the
// handle to remember, and a frame without a usable target undoes that look. The hand actions run
// later from those buttons and work on the remembered handles, together with flags such as
// counter, petrolpipepick and TrashBagPick. The trigger zones maintain counter, and the action key
// presses a shown button through the event system, as a touch would. Listeners and the reward
// route name their methods by the strings registered here.
GS_METHODS(PlayerRaycastManager, {"PetrolPipepickup", &PlayerRaycastManager::PetrolPipepickup},
           {"TrashPick", &PlayerRaycastManager::TrashPick},
           {"TrashBagPickcLICK", &PlayerRaycastManager::TrashBagPickcLICK},
           {"CustomerInterction", &PlayerRaycastManager::CustomerInterction},
           {"WatchAd", &PlayerRaycastManager::WatchAd}, {"Reward", &PlayerRaycastManager::Reward},
           {"NoThanks", &PlayerRaycastManager::NoThanks}, {"ScanItem", &PlayerRaycastManager::ScanItem}, {"RotateTap", &PlayerRaycastManager::RotateTap},
           {"waterGunBtnClick", &PlayerRaycastManager::waterGunBtnClick},
           {"WaterGunBackClick", &PlayerRaycastManager::WaterGunBackClick},
           {"VendingMachineCollect", &PlayerRaycastManager::VendingMachineCollect},
           {"ActionKeyDown", &PlayerRaycastManager::ActionKeyDown},
           {"ActionKeyUp", &PlayerRaycastManager::ActionKeyUp})

namespace {

void show(const Handle<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The look of an aimed object lives on its own renderer, or on the first one below it.
void setMaterial(const Handle<GameObject>& go, const std::shared_ptr<engine::Material>& m) {
  if (!go) return;
  auto* r = go->GetComponent<engine::MeshRenderer>();
  if (!r) r = go->GetComponentInChildren<engine::MeshRenderer>(true);
  if (r) r->material = m;
}

}  // namespace

// --- Creation and scene start ---------------------------------------------------------

void PlayerRaycastManager::Awake() {
  instance_field::LastOneWins(instance, this);
  bindShopReward();
}

namespace {
// The aim's side of the station links, through the instance field.
const bool kLinksBound = [] {
  using P = PlayerRaycastManager;
  // The bool exists so that this lambda runs during static initialisation, when no component need
  // exist yet. The getters therefore look up instance at every call instead of capturing it, and
  // answer null or false while there is none.
  StationLinks::Aim side;
  side.PetrolPipe = []() -> GameObject* { return P::instance ? P::instance->PetrolPipe.get() : nullptr; };
  side.Tap = []() -> GameObject* { return P::instance ? P::instance->Tap.get() : nullptr; };
  side.Customer = []() -> GameObject* { return P::instance ? P::instance->Customer.get() : nullptr; };
  side.TrashBagPick = [] { return P::instance && P::instance->TrashBagPick; };
  side.WaterGunPick = [] { return P::instance && P::instance->WaterGunPick; };
  side.WaterGunBackClick = [] {
    if (P* aim = P::instance.get()) aim->WaterGunBackClick();
  };
  side.TrashBagPickcLICK = [] {
    if (P* aim = P::instance.get()) aim->TrashBagPickcLICK();
  };
  StationLinks::BindAim(std::move(side));
  return true;
}();
}  // namespace

void PlayerRaycastManager::Start() {
  cam = engine::Camera::main();
  // resetAim puts this sprite back when the aim leaves a target, so it has to be saved before
  // ScanSpirie first replaces it.
  if (CrossHair) DefualtSprirte = CrossHair->sprite;
  if (auto* fpc = GetComponent<kits::FirstPersonController>()) {
    fpc->onAction.AddListener(this, "ActionKeyDown");
    fpc->onActionRelease.AddListener(this, "ActionKeyUp");
  }
}

void PlayerRaycastManager::Update() {
  aim();
  checkPipeReach();
}

// --- The aim --------------------------------------------------------------------------

void PlayerRaycastManager::aim() {
  engine::RaycastHit hit;
  bool got = false;
  if (engine::Camera* c = cam.get()) {
    const engine::Transform& t = c->transform();
    got = engine::Physics::Raycast(t.position(), t.forward(), raycastlength, Intractable, hit);
  }
  GameObject* go = got ? hit.gameObject() : nullptr;
  // Other layers in the mask only stop the ray: a wall between the player and a pump.
  if (go && go->layer() == engine::LayerMask::NameToLayer("Interactable")) {
    // Green is only the starting value and must come before onTag, which turns it red again for a
    // computer or customer seen from outside the counter and for a good ready to scan.
    setCrossHair(kGreen);
    onTag(*go);
  } else {
    resetAim();
  }
}

void PlayerRaycastManager::onTag(GameObject& hit) {
  const std::string& tag = hit.tag();
  if (tag == "Computer") {
    computer = &hit;
    if (counter) {
      setMaterial(computer, computerShader);
      show(ComputerBtn, true);
    } else {
      setCrossHair(kRed);
      setMaterial(computer, simple);
      show(ComputerBtn, false);
    }
  } else if (tag == "Trash") {
    show(TrashPickBtn, true);
    // A piece in flight keeps its place here until its pick completes.
    if (!PickUpDone) trash = &hit;
    // During a pick this colours the piece in flight, not the one under the crosshair, because
    // trash was left unchanged above.
    setMaterial(trash, Shader);
  } else if (tag == "Customer") {
    onCustomer(hit);
  } else if (tag == "ShopItem") {
    const bool scanner = links.barcodepick && links.barcodepick();
    if (!scanner) {
      setTaskLine("Trun On BarCode Scanner");
      show(BarcodeScanBtn, false);
    } else if (!Scaing) {
      // While Scaing is true neither branch runs: button, ShopItem and sprite stay as they were,
      // and the crosshair keeps the green from aim instead of the red set below.
      setTaskLine("Scan The Items");
      show(BarcodeScanBtn, true);
      ShopItem = &hit;
      if (CrossHair) {
        CrossHair->sprite = ScanSpirie;
        CrossHair->color = kRed;
        if (auto* rt = CrossHair->GetComponent<engine::ui::RectTransform>()) rt->sizeDelta = kScanCrossHairSize;
      }
    }
  } else if (tag == "PetrolPipe") {
    show(PertolPipeBtn, true);
  } else if (tag == "CarTanki") {
    // petrolpipepick turns true only when the pipe has finished its 0.1 second turn and starts
    // moving to the hand, so until then the tank still asks for the pipe.
    if (petrolpipepick) {
      setTaskLine("Fill The Gas");
      show(PetrolFillBtn, true);
    } else {
      setTaskLine("Pick Up Gas Pipe");
      show(PetrolFillBtn, false);
    }
  } else if (tag == "Tap") {
    show(GasTankTap, true);
  } else if (tag == "Pole") {
    show(PoleBtn, true);
  } else if (tag == "TrashBag") {
    // With a bag in hand, TrashBag must go on naming the carried one; taking over another here
    // would make the next press drop or throw the wrong object.
    if (!TrashBagPick) {
      show(TrashBagBtn, true);
      TrashBag = &hit;
      setMaterial(TrashBag, Shader);
    }
  } else if (tag == "TrashBox") {
    TrashBox = true;
  } else if (tag == "WaterTank") {
    if (Prefs::GetInt(K::WaterModeUnlock) == 1) show(WaterGunBtn, true);
  } else if (tag == "VendingMachine") {
    show(VendingBtn, true);
    VendingMachine = &hit;
  }
}

void PlayerRaycastManager::onCustomer(GameObject& hit) {
  std::optional<CustomerDeal> deal;
  // Away from the counter deal stays empty and the next test refuses at once. At the counter an
  // empty deal passes that test and leaves the button as it was.
  if (counter && links.customer) deal = links.customer(hit);
  if (!counter || (deal && (deal->DealStart || deal->DealDone))) {
    setCrossHair(kRed);
    show(CustomerIntercationBtn, false);
    return;
  }
  if (!deal || deal->TimeToWait <= 0) return;  // a customer out of patience leaves the button as it was
  if (deal->FirstPosOccur) {
    Customer = &hit;
    show(CustomerIntercationBtn, true);
  } else {
    show(CustomerIntercationBtn, false);
  }
}

// Only this hides buttons and removes highlights; the last trash, computer, customer and
// shop item stay remembered for the hand actions.
void PlayerRaycastManager::resetAim() {
  setCrossHair(kRed);
  show(ComputerBtn, false);
  show(TrashPickBtn, false);
  show(CustomerIntercationBtn, false);
  show(BarcodeScanBtn, false);
  show(PertolPipeBtn, false);
  show(PetrolFillBtn, false);
  setMaterial(trash, simple);
  setMaterial(computer, simple);
  if (CrossHair) {
    CrossHair->sprite = DefualtSprirte;
    if (auto* rt = CrossHair->GetComponent<engine::ui::RectTransform>()) rt->sizeDelta = kCrossHairSize;
  }
  show(GasTankTap, false);
  show(PoleBtn, false);
  setMaterial(TrashBag, simple);
  // A carried bag keeps its button, which then drops or throws it.
  if (!TrashBagPick) show(TrashBagBtn, false);
  // Once the aim is off the bin, a press with a bag in hand drops it instead of throwing it.
  TrashBox = false;
  show(WaterGunBtn, false);
  VendingMachine = nullptr;
  show(VendingBtn, false);
}

void PlayerRaycastManager::checkPipeReach() {
  if (!petrolpipepick || !PumpParent) return;
  // The distance runs from this object to the pump holder, not to the pipe: at 3.1 the pipe goes
  // back, at exactly 3 it stays in hand. petrolpipepick stays true until the pipe has turned, so
  // the call repeats over several frames, and carryTo ignores the repeats while the pipe is on its
  // way.
  if (engine::Distance(PumpParent->transform().position(), transform().position()) > kPipeReach)
    PetrolPipepickup();
}

void PlayerRaycastManager::setCrossHair(engine::Color c) {
  if (!CrossHair) return;
  // In the colour-vision mode the aim on something usable is blue and twice the size, so
  // it reads by shape as well as colour.
  const bool onTarget = c.r == kGreen.r && c.g == kGreen.g && c.b == kGreen.b;
  const bool cv = ColourVision::On();
  CrossHair->color = !cv ? c : onTarget ? ColourVision::kYes : ColourVision::kNo;
  const float scale = cv && onTarget ? 2.0f : 1.0f;
  if (CrossHair->transform().localScale().x != scale) CrossHair->transform().setLocalScale({scale, scale, 1});
}

void PlayerRaycastManager::setTaskLine(const char* text) {
  if (GamePlayHandler* g = GamePlayHandler::instance.get())
    if (g->TaskText) g->TaskText->text = text;
}

// --- Zones ----------------------------------------------------------------------------

void PlayerRaycastManager::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Unlock") || !links.UnLockPanne) return;
  GameObject* panel = links.UnLockPanne();
  if (!panel) return;
  panel->SetActive(true);
  Handle<GameObject> h(panel);
  // The near-instant first tween collapses the panel, so it grows from zero whatever scale it was
  // left at. The handle is checked again because the panel may be gone by then.
  tween::Scale(panel, 0.0f, 0.00001f).setOnComplete([h] {
    if (h) tween::Scale(h.get(), 1.0f, 0.5f);
  });
}

void PlayerRaycastManager::OnTriggerStay(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Counter")) return;
  counter = true;
  GamePlayHandler* g = GamePlayHandler::instance.get();
  // Behind the counter the scanner is the tool; the basket stays outside.
  if (Prefs::GetInt(K::Basket_Order) == 1) {
    if (g) show(g->BasketButton, false);
    // pickBasket switches the basket between in hand and away, and this handler runs again and
    // again inside the zone. Without the basketPick test the basket would flip each time.
    if (links.basketPick && links.basketPick() && links.pickBasket) links.pickBasket();
  }
  if (Prefs::GetInt(K::BarCodeScanner_Order) == 1 && g) show(g->BarCodeScannerBtn, true);
}

void PlayerRaycastManager::OnTriggerExit(engine::Collider& other) {
  const GameObject& zone = other.gameObject();
  if (zone.CompareTag("Counter")) {
    counter = false;
    GamePlayHandler* g = GamePlayHandler::instance.get();
    if (Prefs::GetInt(K::Basket_Order) == 1 && g) show(g->BasketButton, true);
    if (Prefs::GetInt(K::BarCodeScanner_Order) == 1) {
      if (g) show(g->BarCodeScannerBtn, false);
      if (links.barcodepick && links.barcodepick() && links.BarcodescannerFun) links.BarcodescannerFun();
    }
  } else if (zone.CompareTag("Unlock") && links.UnLockPanne) {
    GameObject* panel = links.UnLockPanne();
    if (!panel) return;
    Handle<GameObject> h(panel);
    tween::Scale(panel, 0.0f, 0.5f).setOnComplete([h] {
      if (h) h->SetActive(false);
    });
  }
}

// --- The action key -------------------------------------------------------------------

std::vector<GameObject*> PlayerRaycastManager::actionButtons() const {
  // Order decides which button the key presses when several are up: with a bag carried and the aim
  // on a piece of trash, TrashPickBtn is found before TrashBagBtn.
  std::vector<GameObject*> out;
  for (const Handle<GameObject>* b : {&ComputerBtn, &TrashPickBtn, &CustomerIntercationBtn, &BarcodeScanBtn,
                                      &PertolPipeBtn, &PetrolFillBtn, &GasTankTap, &PoleBtn, &WaterGunBtn,
                                      &VendingBtn, &TrashBagBtn})
    if (GameObject* go = b->get()) out.push_back(go);
  return out;
}

engine::ui::Button* PlayerRaycastManager::visibleActionButton() const {
  engine::ui::EventSystem& events = engine::ui::EventSystem::get();
  for (GameObject* go : actionButtons()) {
    auto* b = go->GetComponent<engine::ui::Button>();
    // A hidden or disabled button is passed over and the search goes on. The touch test below
    // probes only the centre of the button's rectangle, so a panel covering just an edge does not
    // block it.
    if (!b || !b->IsInteractable() || !engine::ui::IsVisible(*go)) continue;
    // Only what a finger could reach: a panel over the button takes the touch instead.
    if (events.raycast(engine::ui::ScreenRect(*go).center()).handler == b) return b;
  }
  return nullptr;
}

void PlayerRaycastManager::ActionKeyDown() {
  engine::ui::Button* b = visibleActionButton();
  if (!b) return;
  // Remembered only when the event system accepted the press, so a refused one leaves nothing for
  // ActionKeyUp to release.
  if (engine::ui::EventSystem::get().press(*b)) keyHeld_ = b;
}

void PlayerRaycastManager::ActionKeyUp() {
  engine::ui::Button* b = keyHeld_.get();
  keyHeld_ = nullptr;
  // The event system may by now hold another button or none; without this check the key could end
  // a press it did not start.
  if (b && engine::ui::EventSystem::get().held() == b) engine::ui::EventSystem::get().release(*b);
}
