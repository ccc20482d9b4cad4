// The player's aim: the ray's reach and what stops it, the crosshair and its scan picture,
// the highlight looks, and every action button bound to what it does.
#include "engine/core/assert.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/shop/computer_manager.h"
#include "scenes/common/shapes.h"
#include "scenes/station/hud_controls.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

namespace {

constexpr float kReach = 5.0f;  // from behind the counter to the head of the queue

std::shared_ptr<Material> glow(const char* name, Color c) {
  auto m = Material::Create(name, c);
  m->SetColor(kEmissionColorProperty, Color{c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1});
  return m;
}

// Highlightable things share the normal look, so taking a highlight off restores it.
void useNormalLook(GameObject* go, const std::shared_ptr<Material>& simple) {
  if (!go) return;
  if (auto* mesh = go->GetComponent<MeshRenderer>()) mesh->material = simple;
}

}  // namespace

void buildActionButtons(StationRefs& r) {
  GS_ASSERT(r.player && r.hud, "the aim is wired after the player and the HUD");
  auto* aim = r.player->AddComponent<PlayerRaycastManager>();
  // Walls, the ground and car bodies stop the ray; only what is on "Interactable" is a target.
  aim->Intractable = LayerMask::Of(LayerMask::kDefaultLayer) | LayerMask::Of(layers::kInteractable) |
                     LayerMask::Of(layers::kGround) | LayerMask::Of(layers::kCar);
  aim->raycastlength = kReach;
  aim->CrossHair = r.crossHair->GetComponent<ui::Image>();
  aim->ScanSpirie = ui::MakeRing("ScanSpirie", 96, 5);

  aim->simple = flat(palette::kTrash);
  aim->Shader = glow("TrashHighlight", {1.0f, 0.85f, 0.1f, 1});
  aim->computerShader = glow("ComputerHighlight", {0.35f, 0.8f, 1.0f, 1});
  useNormalLook(r.computer, aim->simple);
  if (r.firstTask)
    for (Transform* piece : r.firstTask->transform().children()) useNormalLook(&piece->gameObject(), aim->simple);

  aim->PetrolPipe = r.petrolPipe;
  aim->Tap = r.tap;
  aim->TrashBoxContanair = r.trashBin;
  if (r.trashThrowPos) aim->TrashThrowSpawnPos = &r.trashThrowPos->transform();

  Transform& hud = r.hud->transform();
  struct Action {
    Handle<GameObject>* field;
    const char* name;
    const char* method;  // on the aim; null when the scene bound it already
  };
  const Action actions[] = {
      {&aim->ComputerBtn, "ComputerBtn", nullptr},  // the computer's computerPannelFun
      {&aim->TrashPickBtn, "TrashPickBtn", "TrashPick"},
      {&aim->CustomerIntercationBtn, "CustomerIntercationBtn", "CustomerInterction"},
      {&aim->BarcodeScanBtn, "BarcodeScanBtn", "ScanItem"},
      {&aim->PertolPipeBtn, "PertolPipeBtn", "PetrolPipepickup"},
      {&aim->PetrolFillBtn, "PetrolFillBtn", nullptr},  // the pump's FillPetroll
      {&aim->GasTankTap, "GasTankTap", "RotateTap"},
      {&aim->PoleBtn, "PoleBtn", nullptr},  // the station controller's pole()
      {&aim->TrashBagBtn, "TrashBagBtn", "TrashBagPickcLICK"},
      {&aim->WaterGunBtn, "WaterGunBtn", "waterGunBtnClick"},
      {&aim->VendingBtn, "VendingBtn", "VendingMachineCollect"},
  };
  for (const Action& a : actions) {
    GameObject& b = hudChild(hud, a.name);
    *a.field = &b;
    if (a.method) b.GetComponent<ui::Button>()->onClick.AddListener(aim, a.method);
  }
  if (auto* computer = r.computer ? r.computer->GetComponent<ComputerManager>() : nullptr)
    aim->ComputerBtn->GetComponent<ui::Button>()->onClick.AddListener(computer, "computerPannelFun");
}

}  // namespace scenes::station
