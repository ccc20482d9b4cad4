// The station controller on its own: the first-run grant at creation, the last one created
// holding the field, and the pole without a handle.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/store/prefs.h"
#include "game/core/station/game_play_handler.h"
#include "tests/support/hook_recorder.h"
#include "game/frontend/sound/sound_manager.h"
#include "game/fuel/car_spawn_handler.h"

using namespace engine;

namespace {

class GamePlayHandlerTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the store and the runtime already exist when the
  // prefs are installed.
  GamePlayHandlerTest() {
    SoundManager::ResetForNewRun();
    Prefs::install(store.get());
    HookRecord::Listen();
  }
  ~GamePlayHandlerTest() override { Prefs::install(nullptr); }
  // Creating the component on an active object is enough for these tests: no frame is stepped, so
  // what they see happened at creation or in a direct call.
  GamePlayHandler* make(const char* name) { return GameObject::Create(name)->AddComponent<GamePlayHandler>(); }

  std::unique_ptr<PrefsStore> store = PrefsStore::inMemory();
  Runtime rt;
};

TEST_F(GamePlayHandlerTest, TheFirstRunGrantIsGivenOnceAtCreation) {
  struct Case {
    int coins, firstTimeCoin, expected;
  };
  // The grant needs a clear flag and no coins: -5 counts as none and becomes 500, 20 is left alone
  // with the flag still 0, and 0 with the flag set stays 0.
  for (Case c : {Case{0, 0, 500}, Case{-5, 0, 500}, Case{20, 0, 20}, Case{0, 1, 0}}) {
    Prefs::SetInt("Coins", c.coins);
    Prefs::SetInt("FirstTimeCoin", c.firstTimeCoin);
    make("g");
    EXPECT_EQ(Prefs::GetInt("Coins"), c.expected) << c.coins << " coins, grant flag " << c.firstTimeCoin;
    EXPECT_EQ(Prefs::GetInt("FirstTimeCoin"), c.expected == 500 ? 1 : c.firstTimeCoin);
  }
}

TEST_F(GamePlayHandlerTest, TheLastCreatedHoldsTheField) {
  make("a");
  GamePlayHandler* b = make("b");
  EXPECT_EQ(GamePlayHandler::instance.get(), b);
}

TEST_F(GamePlayHandlerTest, WithoutAHandleThePoleSwitchesAtOnce) {
  // Created before the pole is switched, so that there is a spawner to start.
  auto* cars = GameObject::Create("Cars")->AddComponent<CarSpawnHandler>();
  GamePlayHandler* g = make("g");
  g->pole();
  EXPECT_EQ(Prefs::GetInt("Handle"), 1);
  EXPECT_EQ(cars->loopsStarted(), 1) << "switching on starts the car spawner";
  g->pole();
  EXPECT_EQ(Prefs::GetInt("Handle"), 0);
}

}  // namespace
