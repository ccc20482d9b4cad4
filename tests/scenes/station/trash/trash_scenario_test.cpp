// Trash in the real station, played through its buttons: the first task's five pieces into
// a bag and the bag into the bin, pieces after the first task, the counted trash put back at
// scene start, the pieces arriving cars leave, and the basket put away at the counter.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/core/station/player_raycast_manager.h"
#include "game/core/station/trash_spawn_handler.h"
#include "game/fuel/car_manager.h"
#include "game/fuel/trash_hook.h"
#include "game/shop/basket_manager.h"
#include "kits/hud_navigation/navigation_element.h"
#include "kits/touch_controls/first_person_controller.h"
#include "scenes/registry.h"
#include "scenes/station/layout.h"
#include "tests/scenes/station/scenario/station_fixture.h"
#include "tests/support/quiet_rewards.h"

namespace station_test {
namespace {

using scenes::station::kCounterZoneCenter;
using scenes::station::kTrashBinPos;

const Presets kBasketBought = {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"Coins", 100}};
const Presets kChainDone = {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"BarCodeOrder", 1},
                            {"SecondTask", 1},     {"thirdTask", 1},   {"AllTask", 1},   {"firsttimepole", 1}};
const Presets kOpenStation = {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"BarCodeOrder", 1},
                              {"SecondTask", 1},     {"thirdTask", 1},   {"AllTask", 1},   {"firsttimepole", 1},
                              {"Handle", 1},         {"petrol", 50}};
// Round the pump island on the way from the start to the first task's corner.
const Vec3 kPastTheIsland{70, 0, 108};
// Through the shop door and round the end of the counter.
const Vec3 kShopRoute[] = {{59, 0, 125}, {59, 0, 133}, {59, 0, 139.5f}};

class TrashScenario : public StationTest {
 protected:
  void start(Presets presets) {
    load(presets);
    player = find("Player");
    walker = player->GetComponent<kits::FirstPersonController>();
    aim = PlayerRaycastManager::instance.get();
    ASSERT_TRUE(aim && BasketManager::instance && TrashSpawnHandler::instance);
  }
  bool stepUntil(const std::function<bool()>& done, double seconds) {
    for (double s = 0; s < seconds && !done(); s += kFrame) rt.step(kFrame);
    return done();
  }
  float flatDistance(Vec3 spot) const {
    Vec3 d = spot - player->transform().position();
    return std::sqrt(d.x * d.x + d.z * d.z);
  }
  // Walks with the stick held forward, turning towards the spot every frame.
  bool walkTo(Vec3 spot) {
    bool there = stepUntil(
        [&] {
          if (flatDistance(spot) < 0.3f) return true;
          walker->lookAt(Vec3{spot.x, player->transform().position().y + 1.6f, spot.z});
          walker->setMoveInput({0, flatDistance(spot) < 1 ? 0.3f : 1.0f});
          return false;
        },
        30);
    walker->setMoveInput({0, 0});
    return there;
  }
  // Walks to within a step and a half of the thing, then aims at it.
  bool walkUpAndAim(Vec3 target) {
    Vec3 from = player->transform().position();
    Vec3 away{from.x - target.x, 0, from.z - target.z};
    const float len = std::sqrt(away.x * away.x + away.z * away.z);
    if (len > 1.5f && !walkTo(Vec3{target.x + away.x / len * 1.5f, 0, target.z + away.z / len * 1.5f}))
      return false;
    walker->lookAt(target);
    rt.step(kFrame);
    return true;
  }
  // Picks the piece as a player does: aim at it, press the pick button, wait for the flight.
  void pickPiece(GameObject* piece) {
    Handle<GameObject> h(piece);
    ASSERT_TRUE(walkUpAndAim(piece->transform().position()));
    ASSERT_TRUE(shown("TrashPickBtn")) << "aiming at the piece shows the pick button";
    ASSERT_EQ(aim->trash.get(), piece);
    ASSERT_TRUE(press("TrashPickBtn"));
    ASSERT_TRUE(stepUntil([&] { return !h; }, 1)) << "the piece flies into the basket and is gone";
  }
  // The loose pieces on the ground now: tagged "Trash" and not yet picked.
  std::vector<GameObject*> loosePieces() const {
    std::vector<GameObject*> out;
    for (GameObject* go : rt.objects())
      if (go->CompareTag("Trash") && go->activeInHierarchy()) out.push_back(go);
    return out;
  }
  GameObject* bag() const { return aim->TrashBag.get(); }
  float popUpScale() const { return find("TaskCompleteImg")->transform().localScale().x; }

  GameObject* player = nullptr;
  kits::FirstPersonController* walker = nullptr;
  PlayerRaycastManager* aim = nullptr;
};

TEST_F(TrashScenario, TheFirstTaskIsFivePiecesIntoABagAndTheBagIntoTheBin) {
  start(kBasketBought);
  EXPECT_EQ(taskLine(), "<color=yellow>TASK : </color>Go and Pick Trash To Clean Your Gas Station");
  EXPECT_EQ(Prefs::GetInt("Trash"), 10);
  EXPECT_TRUE(shown("BasketButton"));
  EXPECT_EQ(guideTarget(), "Trash") << "the way to the first piece";
  std::vector<GameObject*> pieces;
  for (Transform* t : find("FirstTask")->transform().children()) pieces.push_back(&t->gameObject());
  ASSERT_EQ(pieces.size(), 5u);
  ASSERT_TRUE(walkTo(kPastTheIsland));

  // Each piece counts two while the first task runs; the first pick takes the basket out.
  for (size_t i = 0; i < pieces.size(); ++i) {
    pickPiece(pieces[i]);
    if (HasFatalFailure()) return;
    if (i == 0) {
      EXPECT_EQ(guideTarget(), "") << "picking hides the guide path";
      EXPECT_TRUE(BasketManager::instance->basketPick);
      EXPECT_TRUE(shown("Basket"));
    }
    if (i < 4) {
      EXPECT_EQ(Prefs::GetInt("Trash"), 10 - 2 * static_cast<int>(i + 1)) << "after piece " << i + 1;
      EXPECT_EQ(aim->trashpick, static_cast<int>(i + 1));
    }
  }
  EXPECT_EQ(audio().starts("TrashPick"), 5);

  // The fifth piece makes a bag: it counts two until thrown away; the basket goes away.
  ASSERT_NE(bag(), nullptr);
  EXPECT_EQ(bag()->name(), "TrashBag");
  EXPECT_EQ(Prefs::GetInt("Trash"), 2);
  EXPECT_EQ(aim->trashpick, 0);
  EXPECT_FALSE(BasketManager::instance->basketPick);
  EXPECT_FALSE(shown("Basket"));
  EXPECT_EQ(taskLine(), "PickUp This Trash Bag & Thown Into The Trash Bin");
  EXPECT_EQ(guideTarget(), "TrashBag");
  run(1.0);  // the new bag drops to the ground in front of the player
  Handle<GameObject> theBag(bag());
  EXPECT_LT(theBag->transform().position().y, 0.6f) << "the bag lies on the ground";

  // Pick the bag up: it is carried to the bin with the guide path leading there.
  ASSERT_TRUE(walkUpAndAim(theBag->transform().position()));
  ASSERT_TRUE(shown("TrashBagBtn"));
  ASSERT_TRUE(press("TrashBagBtn"));
  run(0.3);
  EXPECT_TRUE(aim->TrashBagPick);
  EXPECT_TRUE(shown("HandCam"));
  EXPECT_EQ(guideTarget(), "TrashBoxContanair");
  EXPECT_EQ(theBag->transform().parent(), aim->TrashBagSpawnPos.get());
  EXPECT_FALSE(theBag->GetComponent<kits::NavigationElement>()->enabled()) << "no map marker while carried";

  // Pressing away from the bin drops it, with its marker back on the map.
  walker->lookAt(player->transform().position() + Vec3{0, 30, 5});  // the sky
  rt.step(kFrame);
  ASSERT_TRUE(shown("TrashBagBtn")) << "a carried bag keeps its button";
  ASSERT_TRUE(press("TrashBagBtn"));
  run(1.0);
  EXPECT_FALSE(aim->TrashBagPick);
  EXPECT_EQ(theBag->transform().parent(), nullptr);
  EXPECT_FALSE(shown("HandCam"));
  EXPECT_TRUE(theBag->GetComponent<kits::NavigationElement>()->enabled());
  EXPECT_EQ(guideTarget(), "");
  EXPECT_LT(theBag->transform().position().y, 0.6f) << "dropped, it falls";
  EXPECT_EQ(Prefs::GetInt("FirstTask"), 0);

  // Picked again and thrown while aiming at the bin: the first task is done.
  ASSERT_TRUE(walkUpAndAim(theBag->transform().position()));
  ASSERT_TRUE(press("TrashBagBtn"));
  run(0.3);
  ASSERT_TRUE(aim->TrashBagPick);
  ASSERT_TRUE(walkUpAndAim(kTrashBinPos));
  ASSERT_TRUE(aim->TrashBox) << "the aim rests on the bin";
  ASSERT_TRUE(press("TrashBagBtn"));
  EXPECT_EQ(Prefs::GetInt("FirstTask"), 1);
  EXPECT_EQ(Prefs::GetInt("Trash"), 0) << "ten, less two for each piece, plus two for the bag, less two for it";
  EXPECT_EQ(taskLine(), "<color=yellow>TASK : </color>Go To Computer and Order BarCodeScanner");
  EXPECT_EQ(guideTarget(), "Computer") << "the next step leads to the computer";
  EXPECT_FALSE(shown("TrashBagBtn"));
  EXPECT_FALSE(shown("HandCam"));
  run(0.5);
  EXPECT_GT(popUpScale(), 0.9f) << "the task-complete pop-up";
  EXPECT_EQ(audio().starts("LevelSuccessClip"), 1);
  ASSERT_TRUE(theBag);
  EXPECT_EQ(aim->TrashBag.get(), nullptr) << "the thrown bag is forgotten";
  EXPECT_EQ(theBag->tag(), "Untagged");
  EXPECT_LT(Distance(theBag->transform().position(), aim->TrashThrowSpawnPos->position()), 0.05f);
  run(2.0);
  EXPECT_LT(Distance(theBag->transform().position(), aim->TrashThrowSpawnPos->position()), 0.05f)
      << "the bag stays in the bin";
  EXPECT_LT(popUpScale(), 0.05f) << "the pop-up is gone again";
}

TEST_F(TrashScenario, AfterTheFirstTaskAPieceCountsOneAndAFullStationCallsTheCustomersBack) {
  start({{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"Trash", 10}});
  // The first task's pieces are the scene's; past the task they still lie there to pick.
  GameObject* group = find("FirstTask");
  group->SetActive(true);
  std::vector<GameObject*> pieces;
  for (Transform* t : group->transform().children()) pieces.push_back(&t->gameObject());
  ASSERT_TRUE(walkTo(kPastTheIsland));
  struct Step {
    int trashAfter, customerRestarts;
  };
  const Step steps[] = {{9, 1}, {8, 1}};
  for (size_t i = 0; i < 2; ++i) {
    pickPiece(pieces[i]);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Prefs::GetInt("Trash"), steps[i].trashAfter) << "piece " << i + 1;
    EXPECT_EQ(customerSpawnerStarts(), steps[i].customerRestarts) << "piece " << i + 1;
  }
  EXPECT_EQ(Prefs::GetInt("FirstTask"), 1);
}

TEST_F(TrashScenario, ABagAfterTheFirstTaskIsDroppedForTheBasketAndThrownAwayAtTen) {
  start({{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"Trash", 10}});
  ASSERT_TRUE(walkTo(kPastTheIsland));
  // A bag made from five pieces, lying a few steps away.
  Handle<GameObject> theBag(Instantiate(aim->TrashBagPrefab, {67, 0.5f, 110}));
  run(1.0);
  ASSERT_TRUE(walkUpAndAim(theBag->transform().position()));
  ASSERT_TRUE(press("TrashBagBtn"));
  run(0.3);
  ASSERT_TRUE(aim->TrashBagPick);

  // Taking the basket out drops the bag: one tool in hand.
  ASSERT_TRUE(press("BasketButton"));
  EXPECT_TRUE(BasketManager::instance->basketPick);
  EXPECT_FALSE(aim->TrashBagPick);
  EXPECT_EQ(theBag->transform().parent(), nullptr);
  run(1.0);

  ASSERT_TRUE(walkUpAndAim(theBag->transform().position()));
  ASSERT_TRUE(press("TrashBagBtn"));
  run(0.3);
  ASSERT_TRUE(aim->TrashBagPick);
  ASSERT_TRUE(walkUpAndAim(kTrashBinPos));
  ASSERT_TRUE(aim->TrashBox);
  ASSERT_TRUE(press("TrashBagBtn"));
  run(0.5);
  EXPECT_EQ(Prefs::GetInt("Trash"), 8);
  EXPECT_EQ(customerSpawnerStarts(), 1) << "a station no longer full calls its customers back";
  EXPECT_EQ(Prefs::GetInt("FirstTask"), 1);
  EXPECT_EQ(audio().starts("LevelSuccessClip"), 0) << "only the first bag is a finished task";
  EXPECT_EQ(taskLine(), "");
  EXPECT_EQ(guideTarget(), "");
}

TEST_F(TrashScenario, SceneStartPutsTheCountedTrashBackOnceTheChainIsDone) {
  struct Case {
    const char* what;
    Presets presets;
    int trash, pieces;
  };
  const Case cases[] = {
      {"open station", kChainDone, 4, 4},
      {"in the task chain, bin bought", {{"FirstAnimation", 1}, {"BasketOrder", 1}}, 7, 5},  // the first task's own
      {"in the task chain, later step", {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}}, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store = PrefsStore::inMemory();  // a saved game of its own
    Prefs::install(store.get());
    Prefs::SetInt("Trash", c.trash);
    start(c.presets);
    EXPECT_EQ(static_cast<int>(loosePieces().size()), c.pieces);
    run(2.0);
    for (GameObject* p : loosePieces()) {
      const Vec3 at = p->transform().position();
      EXPECT_TRUE(at.x >= 40 && at.x <= 96 && at.z >= 80 && at.z <= 123) << "on the forecourt: " << at.x << ", " << at.z;
      EXPECT_LT(at.y, 0.45f) << "lying on the ground";
    }
    if (c.pieces == 4) {
      EXPECT_EQ(Prefs::GetInt("Trash"), 4) << "restoring counts nothing twice";
    }
    ASSERT_TRUE(rt.loadSceneNow("Empty"));
    rt.step(kFrame);
  }
}

TEST_F(TrashScenario, EverySecondCarAtThePumpLeavesAPieceUntilTheStationHoldsTen) {
  Prefs::SetInt("Trash", 9);
  start(kOpenStation);
  ASSERT_EQ(loosePieces().size(), 9u);

  // Two cars come to the pump one after the other; the second one's stop adds a piece.
  std::vector<size_t> piecesAtStop;
  int stops = 0;
  Handle<GameObject> last;
  ASSERT_TRUE(stepUntil(
      [&] {
        for (GameObject* go : rt.objects()) {
          auto* visit = go->GetComponent<CarManager>();
          if (!visit || !visit->Gasstationstop || last.get() == go) continue;
          last = go;
          ++stops;
          piecesAtStop.push_back(loosePieces().size());
        }
        return stops == 2;
      },
      120))
      << "two cars should reach the pump within two minutes";
  EXPECT_EQ(piecesAtStop, (std::vector<size_t>{9, 10}));
  EXPECT_EQ(Prefs::GetInt("Trash"), 10);

  // At ten the next pair of cars adds nothing.
  TrashHook::get().countArrival();
  TrashHook::get().countArrival();
  rt.step(kFrame);
  EXPECT_EQ(loosePieces().size(), 10u);
  EXPECT_EQ(Prefs::GetInt("Trash"), 10);
}

// The arrivals counted towards the next piece belong to one visit of the station: after
// Home, the menu and back, the new visit's first car leaves nothing and its second a piece.
TEST_F(TrashScenario, EachVisitCountsItsOwnCarsTowardsTheNextPiece) {
  test_support::QuietRewards quietMenu;  // the menu on the way opens no calendar
  scenes::registerScenes(rt);
  start(kOpenStation);
  auto carsStopped = [&](int& stops, Handle<GameObject>& last) {
    for (GameObject* go : rt.objects()) {
      auto* visit = go->GetComponent<CarManager>();
      if (!visit || !visit->Gasstationstop || last.get() == go) continue;
      last = go;
      ++stops;
    }
  };
  int stops = 0;
  Handle<GameObject> last;
  ASSERT_TRUE(stepUntil([&] { return carsStopped(stops, last), stops == 1; }, 30));
  EXPECT_EQ(Prefs::GetInt("Trash"), 0) << "the first car of a pair leaves nothing";

  // Home from the pause menu, then back through the menu's Play and the mode's Next.
  auto tap = [&](const char* button, double thenSeconds) {
    ASSERT_TRUE(press(button)) << button;
    run(thenSeconds);
  };
  tap("PauseBtn", 0.6);
  tap("HomeBtn", 5.5);
  ASSERT_EQ(rt.activeSceneName(), "MainMenu");
  run(0.6);
  tap("ShopContinueButton", 0.6);
  tap("PlayButton", 5.5);
  ASSERT_EQ(rt.activeSceneName(), "ModeSelection");
  run(0.2);
  tap("NextButton", 5.5);
  ASSERT_EQ(rt.activeSceneName(), scenes::station::kSceneName);

  stops = 0;
  last = {};
  std::vector<int> trashAtStop;
  ASSERT_TRUE(stepUntil(
      [&] {
        const int before = stops;
        carsStopped(stops, last);
        if (stops != before) trashAtStop.push_back(Prefs::GetInt("Trash"));
        return stops == 2;
      },
      120))
      << "two cars should reach the pump within two minutes";
  EXPECT_EQ(trashAtStop, (std::vector<int>{0, 1})) << "the new visit's second car leaves the piece";
  EXPECT_EQ(loosePieces().size(), 1u);
}

TEST_F(TrashScenario, TheBasketIsPutAwayInsideTheCounterZone) {
  start(kBasketBought);
  ASSERT_TRUE(press("BasketButton"));
  EXPECT_TRUE(BasketManager::instance->basketPick);
  EXPECT_TRUE(shown("Basket"));
  EXPECT_EQ(audio().starts("BarCodePickclip"), 1);

  for (Vec3 spot : kShopRoute) ASSERT_TRUE(walkTo(spot));
  ASSERT_TRUE(walkTo({kCounterZoneCenter.x, 0, kCounterZoneCenter.z}));
  run(0.1);
  EXPECT_TRUE(aim->counter);
  EXPECT_FALSE(BasketManager::instance->basketPick) << "behind the counter the basket is put away";
  EXPECT_FALSE(shown("Basket"));
  EXPECT_FALSE(shown("BasketButton"));

  ASSERT_TRUE(walkTo(kShopRoute[2]));
  ASSERT_TRUE(walkTo(kShopRoute[1]));
  run(0.1);
  EXPECT_FALSE(aim->counter);
  EXPECT_TRUE(shown("BasketButton")) << "out in front the basket can be taken again";
  EXPECT_FALSE(BasketManager::instance->basketPick);
}

}  // namespace
}  // namespace station_test
