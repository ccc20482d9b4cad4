// Trash by hand: a picked piece flies into the basket, every fifth piece makes a bag, and a
// carried bag is dropped, or thrown into the bin when the aim rests on it. The first bag
// thrown ends the first task.
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/prefs.h"
#include "game/core/station/game_play_handler.h"
#include "game/core/hooks.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/core/pref_constaint.h"
#include "game/frontend/sound/sound_manager.h"
#include "game/core/hud/station_links.h"
#include "kits/tween/tween.h"
#include "engine/core/saturate.h"

using engine::GameObject;
using engine::Handle;
using engine::Prefs;
using engine::SetActive;
namespace K = PrefConstaint;

namespace {

// Trash moves from the floor to the bin one button press at a time. TrashPick flies the aimed
// piece and completeTrashPick counts it; the fifth creates a bag, which TrashBagPickcLICK picks
// up, drops or throws, depending on the TrashBagPick and TrashBox flags shared with the aim. Saved
// progress changes at the press, not when a flight ends, except for what a new bag adds. Flights
// end in callbacks that check their handles again, since objects and flags may have changed
// meanwhile.
constexpr float kTrashLegSeconds = 0.2f;
constexpr float kBagFlightSeconds = 0.2f;
constexpr int kPiecesPerBag = 5;
constexpr int kFullTrash = 10;

// A full round after the first task takes 5 off: five pieces take 1 each, the new bag adds 2 and
// throwing it takes 2. During the first task a piece takes 2, which makes 10 in all. The
// saturating add keeps the result from wrapping around.
void addTrash(int delta) { Prefs::SetInt(K::Trash, engine::addSaturated(Prefs::GetInt(K::Trash), delta)); }

void enableCollider(GameObject& go, bool on) {
  if (auto* c = go.GetComponent<engine::Collider>()) c->setEnabled(on);
}
void setKinematic(GameObject& go, bool on) {
  if (auto* rb = go.GetComponent<engine::Rigidbody>()) rb->isKinematic = on;
}
void setMaterial(GameObject& go, const std::shared_ptr<engine::Material>& m) {
  auto* r = go.GetComponent<engine::MeshRenderer>();
  if (!r) r = go.GetComponentInChildren<engine::MeshRenderer>(true);
  if (r) r->material = m;
}
bool basketInHand() { return PlayerRaycastManager::links.basketPick && PlayerRaycastManager::links.basketPick(); }
void toggleBasket() {
  if (PlayerRaycastManager::links.pickBasket) PlayerRaycastManager::links.pickBasket();
}

}  // namespace

// --- A piece of trash -------------------------------------------------------------------

void PlayerRaycastManager::TrashPick() {
  GameObject* piece = trash.get();
  // A second press while a piece is in flight would pick it twice.
  if (!piece || PickUpDone || trashPos.size() < 2 || !trashPos[0] || !trashPos[1]) return;
  // Despite its name, PickUpDone is true while a piece is flying and turns false in
  // completeTrashPick.
  PickUpDone = true;
  if (!basketInHand()) toggleBasket();

  enableCollider(*piece, false);
  Handle<PlayerRaycastManager> self(this);
  Handle<GameObject> h(piece);
  tween::Move(piece, trashPos[0]->position(), kTrashLegSeconds).setOnComplete([self, h] {
    if (!self || !h || !self->trashPos[1]) return;
    tween::Move(h.get(), self->trashPos[1]->position(), kTrashLegSeconds).setOnComplete([self, h] {
      if (self) self->completeTrashPick(h.get());
    });
  });

  if (Prefs::GetInt(K::First_Task_Done) == 0) {
    StationLinks::HidePath();
    addTrash(-2);
  } else if (Prefs::GetInt(K::Trash) == kFullTrash) {
    // The test reads the count before this subtraction, so the spawner starts on the step from 10
    // to 9, not from 11 to 10.
    addTrash(-1);
    Hooks::Run("StartCustomerSpawner");
  } else {
    addTrash(-1);
  }
}

void PlayerRaycastManager::completeTrashPick(GameObject* piece) {
  if (piece) engine::Destroy(piece);
  PickUpDone = false;
  Sfx::Play(&AudioClipsSource::TrashPick);
  if (++trashpick < kPiecesPerBag) return;

  toggleBasket();
  trashpick = 0;
  if (TrashBagPrefab && TrashBagSpawnPos)
    TrashBag = engine::Instantiate(TrashBagPrefab, TrashBagSpawnPos->position(), TrashBagSpawnPos->rotation());
  addTrash(2);
  setTaskLine("PickUp This Trash Bag & Thown Into The Trash Bin");
  if (Prefs::GetInt(K::First_Task_Done) == 0) StationLinks::ShowPath(TrashBag.get());
}

// --- The trash bag ----------------------------------------------------------------------

void PlayerRaycastManager::TrashBagPickcLICK() {
  GameObject* bag = TrashBag.get();
  if (!bag) return;
  if (TrashBagPick && TrashBox) {
    throwBagIntoBin(*bag);
  } else if (TrashBagPick) {
    enableCollider(*bag, true);
    SetActive(handcam, false);
    bag->SendMessage("ShowMarker");
    dropBag(*bag);
    StationLinks::HidePath();
  } else {
    pickUpBag(*bag);
  }
}

void PlayerRaycastManager::dropBag(GameObject& bag) {
  TrashBagPick = false;
  bag.transform().SetParent(nullptr);
  setKinematic(bag, false);
}

void PlayerRaycastManager::pickUpBag(GameObject& bag) {
  if (!TrashBagSpawnPos) return;
  // With its collider on, a carried bag could catch the aim's ray and hide what lies behind it,
  // the bin included.
  enableCollider(bag, false);
  setMaterial(bag, simple);
  TrashBagPick = true;
  Handle<PlayerRaycastManager> self(this);
  Handle<GameObject> h(&bag);
  tween::Move(&bag, TrashBagSpawnPos->position(), kBagFlightSeconds).setOnComplete([self, h] {
    // Dropped or thrown again before it arrived: it is no longer the hand's.
    if (!self || !h || !self->TrashBagPick || self->TrashBag.get() != h.get() || !self->TrashBagSpawnPos) return;
    SetActive(self->handcam, true);
    h->SendMessage("HideMarker");
    h->transform().setRotation(self->TrashBagSpawnPos->rotation());
    h->transform().SetParent(self->TrashBagSpawnPos.get());
    // The hand may have moved during the flight, so the bag is set onto its current place after
    // being parented.
    h->transform().setPosition(self->TrashBagSpawnPos->position());
    setKinematic(*h, true);
    Sfx::Play(&AudioClipsSource::BarCodePickclip);
  });
  StationLinks::ShowPath(TrashBoxContanair.get());
}

void PlayerRaycastManager::throwBagIntoBin(GameObject& bag) {
  // A pick-up flight may still be running and would otherwise pull the bag toward the hand while
  // it moves to the bin.
  tween::Kill(&bag);
  enableCollider(bag, true);
  SetActive(handcam, false);
  setTaskLine("");
  // Without its tag the aim no longer offers this bag, though its collider is on again.
  bag.setTag("Untagged");
  dropBag(bag);
  // The bin here is a solid drum, not a hollow shell: a simulated bag inside it would be
  // thrown back out, so the bag rests where it lands.
  setKinematic(bag, true);
  SetActive(TrashBagBtn, false);
  Handle<PlayerRaycastManager> self(this);
  Handle<GameObject> h(&bag);
  const engine::Vec3 into = TrashThrowSpawnPos ? TrashThrowSpawnPos->position() : bag.transform().position();
  tween::Move(&bag, into, kBagFlightSeconds).setOnComplete([self, h] {
    Sfx::Play(&AudioClipsSource::BarCodePickclip);
    // A new bag may have been created during the flight, and its handle must not be cleared.
    if (self && self->TrashBag.get() == h.get()) self->TrashBag = nullptr;
  });

  if (Prefs::GetInt(K::First_Task_Done) == 1) {
    StationLinks::HidePath();
    if (Prefs::GetInt(K::Trash) == kFullTrash) {
      // The count goes from 10 to 8 here, and the return keeps the 2 from being taken again below.
      addTrash(-2);
      Hooks::Run("StartCustomerSpawner");
      return;
    }
  } else {
    StationLinks::HidePath();
    if (GamePlayHandler* g = GamePlayHandler::instance.get()) {
      g->TaskCompleteImgshow();
      // Saved before UpdateTask, which picks the step to show from saved progress.
      Prefs::SetInt(K::First_Task_Done, 1);
      g->UpdateTask();
    } else {
      Prefs::SetInt(K::First_Task_Done, 1);
    }
  }
  addTrash(-2);
}
