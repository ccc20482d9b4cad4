// The player's aim: every frame a ray from the camera decides what the crosshair rests on,
// colours it, highlights the object and shows the one action button that fits; the same
// component follows the player into and out of the shop counter and the wash's unlock
// zone. The hand actions behind the buttons are members too.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "game/core/hud/station_links.h"

class PlayerRaycastManager : public engine::Component {
  GS_COMPONENT(PlayerRaycastManager)
 public:
  static inline engine::Handle<PlayerRaycastManager> instance;
  // What features fill in for the aim (see StationLinks::aim).
  static inline AimLinks& links = StationLinks::aim();

  static constexpr engine::Color kRed{1, 0, 0, 1};
  static constexpr engine::Color kGreen{0, 1, 0, 1};
  static constexpr engine::Vec2 kCrossHairSize{15, 15};
  static constexpr engine::Vec2 kScanCrossHairSize{100, 100};
  static constexpr float kPipeReach = 3.0f;

  engine::LayerMask Intractable;
  bool counter = false;
  float raycastlength = 4.0f;
  engine::Handle<engine::Camera> cam;
  std::vector<engine::Handle<engine::Transform>> trashPos;
  engine::Handle<engine::ui::Image> CrossHair;
  engine::Handle<engine::GameObject> ComputerBtn, TrashPickBtn, CustomerIntercationBtn, BarcodeScanBtn, PertolPipeBtn,
      PetrolFillBtn, GasTankTap, PoleBtn, WaterGunBtn, VendingBtn;
  bool petrolpipepick = false;
  int startingTrashPick = 0;
  engine::Handle<engine::GameObject> PetrolPipe;
  engine::Handle<engine::GameObject> HandPetrolPipe;
  engine::Handle<engine::GameObject> RewardVideoPannel;
  engine::Handle<engine::GameObject> VendingMachine;
  engine::Handle<engine::GameObject> trash;
  engine::Handle<engine::GameObject> Customer;
  engine::Handle<engine::GameObject> ShopItem;
  engine::Handle<engine::GameObject> Tap;
  std::shared_ptr<engine::Material> simple;
  std::shared_ptr<engine::Material> Shader;
  engine::Handle<engine::GameObject> computer;
  std::shared_ptr<engine::Material> computerShader;
  engine::Handle<engine::GameObject> PumpPlayerParent;
  engine::Handle<engine::Transform> PumpPlayerPos;
  engine::Handle<engine::GameObject> PumpParent;
  engine::Handle<engine::Transform> PumpPos;
  bool resetPos = false;
  bool PickUpDone = false;
  engine::ui::SpriteRef ScanSpirie;
  engine::ui::SpriteRef DefualtSprirte;
  bool Scaing = false;
  engine::ObjectTemplate TrashBagPrefab;
  engine::Handle<engine::GameObject> TrashBag;
  engine::Handle<engine::GameObject> TrashBagBtn;
  bool TrashBagPick = false;
  bool TrashBox = false;
  int trashpick = 0;
  engine::Handle<engine::Transform> TrashBagSpawnPos;
  engine::Handle<engine::Transform> TrashThrowSpawnPos;
  engine::Handle<engine::GameObject> handcam;
  engine::Handle<engine::GameObject> TrashBoxContanair;
  engine::Handle<engine::Transform> WashPos;
  engine::Handle<engine::GameObject> WashCanvas;
  engine::Handle<engine::GameObject> waterGun;
  bool WaterGunPick = false;
  engine::Handle<engine::GameObject> WaterGunTanki;
  engine::Handle<engine::GameObject> CarWashBoundry;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Hand actions behind the action buttons.
  void PetrolPipepickup();
  void TrashPick();
  void TrashBagPickcLICK();
  void CustomerInterction();
  // The out-of-stock offer: its watch button, the video's reward (route 4), its decline.
  void WatchAd();
  void Reward();
  void NoThanks();
  void ScanItem();
  void RotateTap();
  void waterGunBtnClick();
  void WaterGunBackClick();
  void VendingMachineCollect();

  // The action key (E, a captured left click, the pad's South button) presses the action
  // button on show, as a touch on it would; its release lets go of it.
  void ActionKeyDown();
  void ActionKeyUp();

  // The action buttons in the order the key looks for a visible one: the bag's button,
  // which stays up while a bag is carried, comes last so the aimed object wins.
  std::vector<engine::GameObject*> actionButtons() const;
  // The first action button a player could press now, or null.
  engine::ui::Button* visibleActionButton() const;

 private:
  void aim();
  void onTag(engine::GameObject& hit);
  void onCustomer(engine::GameObject& hit);
  void resetAim();
  void checkPipeReach();
  void setCrossHair(engine::Color c);
  void setTaskLine(const char* text);
  // Trash by hand.
  void completeTrashPick(engine::GameObject* piece);
  void pickUpBag(engine::GameObject& bag);
  void dropBag(engine::GameObject& bag);
  void throwBagIntoBin(engine::GameObject& bag);
  // Route 4 of the rewarded videos: the out-of-stock offer's reward.
  void bindShopReward();

  engine::Handle<engine::ui::Button> keyHeld_;
};
