// Scripted play on the real station, headless: the player walks to the pole switch, looks
// at it, and the dump shows its action button and the controller's task line; pressing the
// button opens the station.
#include <gtest/gtest.h>

#include "app/core/dump.h"
#include "app/core/session.h"
#include "app/script/script_runner.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/core/station/game_play_handler.h"
#include "game/core/station/player_raycast_manager.h"
#include "tests/app/json_reader.h"
#include "tests/support/headless_run.h"
#include "tests/support/screenshot_run.h"

namespace {

using jsontest::Json;

class StationScript : public ::testing::Test {
 protected:
  void SetUp() override {
    app::Options o = test_support::freshHeadlessRun("DeserScene");
    // Past the intro and the task chain: the pole is the next thing to do.
    for (const char* key : {"FirstAnimation", "AllTask", "SecondTask", "thirdTask"})
      test_support::presetInt(o, key, 1);
    auto started = app::Session::start(o, engine::PrefsStore::inMemory());
    ASSERT_TRUE(started.session) << started.error;
    session = std::move(started.session);
  }
  void TearDown() override {
    runner.reset();
    if (session) session->shutdown();
    engine::Input::reset();
  }

  void run(const char* script) {
    app::ScriptParse p = app::parseScript(script);
    ASSERT_EQ(p.error, "");
    app::ScriptRunSettings s;
    s.echo = nullptr;
    runner = std::make_unique<app::ScriptRunner>(p.commands, s);
    ASSERT_EQ(runner->attach(session->runtime()), "");
    for (int i = 0; i < 60 * 120 && !session->finished(); ++i) {
      session->frame(1.0f / 60);
      session->account();
    }
    ASSERT_TRUE(runner->finished());
  }

  Json dump() {
    Json doc;
    EXPECT_TRUE(jsontest::Reader::parse(app::stateDump(session->runtime(), session->store()), doc));
    return doc;
  }

  std::unique_ptr<app::Session> session;
  std::unique_ptr<app::ScriptRunner> runner;
};

TEST_F(StationScript, FacingThePoleShowsItsButtonInTheDump) {
  run("walk-to-object Pole\nface Pole\nwait 0.2");
  EXPECT_TRUE(runner->notes().empty()) << runner->notes().front();
  const Json doc = dump();
  EXPECT_EQ(doc["scene"].s, "DeserScene");
  ASSERT_EQ(doc["visibleActionButtons"].items.size(), 1u);
  EXPECT_EQ(doc["visibleActionButtons"].items[0].s, "PoleBtn");
  const GamePlayHandler* game = GamePlayHandler::instance.get();
  ASSERT_TRUE(game && game->TaskText);
  EXPECT_EQ(doc["taskText"].s, game->TaskText->text) << "the raw line, tags and all";
  EXPECT_EQ(doc["taskText"].type, Json::Type::String);
  EXPECT_EQ(doc["warningText"].type, Json::Type::String);
  EXPECT_EQ(doc["objectsByTag"]["Player"].n, 1);
}

TEST_F(StationScript, PressingThePolesButtonOpensTheStation) {
  run("walk-to-object Pole\nface Pole\nwait 0.2\npress PoleBtn\nwait 1");
  EXPECT_TRUE(runner->notes().empty()) << runner->notes().front();
  EXPECT_EQ(session->store().GetInt("Handle"), 1);
  EXPECT_EQ(dump()["prefs"]["Handle"]["value"].n, 1);
}

TEST_F(StationScript, ThePolesButtonCannotBePressedWithoutLookingAtThePole) {
  run("wait 0.5\npress PoleBtn\nwait 1");
  ASSERT_EQ(runner->notes().size(), 1u);
  EXPECT_EQ(runner->notes()[0], "script:2: PoleBtn is not clickable now");
  EXPECT_FALSE(session->store().HasKey("Handle"));
}

// Walks along the navigation mesh from the player's start, as a new player would follow
// the guide line: into the shop and behind the counter, and round the tank to its tap.
TEST_F(StationScript, TheComputerBehindTheCounterCanBeWalkedToAndUsed) {
  run("walk-to-object Computer\nface Computer\nwait 0.2");
  EXPECT_TRUE(runner->notes().empty()) << runner->notes().front();
  const Json doc = dump();
  ASSERT_EQ(doc["visibleActionButtons"].items.size(), 1u) << "in the counter zone, aiming at the computer";
  EXPECT_EQ(doc["visibleActionButtons"].items[0].s, "ComputerBtn");
}

TEST_F(StationScript, TheTanksTapCanBeWalkedTo) {
  run("walk-to-object Tap\nface Tap\nwait 0.2");
  EXPECT_TRUE(runner->notes().empty()) << runner->notes().front();
  engine::Runtime& rt = session->runtime();
  const engine::GameObject* tap = engine::GameObject::Find("Tap");
  const engine::Transform* eye = rt.findObjectOfType<engine::Camera>() ? &rt.findObjectOfType<engine::Camera>()->transform() : nullptr;
  ASSERT_TRUE(tap && eye);
  EXPECT_LT(engine::Distance(eye->position(), tap->transform().position()), PlayerRaycastManager::instance->raycastlength)
      << "the player stands at " << eye->position().x << ", " << eye->position().z;
}

}  // namespace
