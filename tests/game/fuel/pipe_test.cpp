// The fuel pipe between the pump and the player's hand: the turn, then the move into the
// holder, the flag set as the move starts, and the reach that puts it back.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/store/prefs.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/frontend/sound/audio_clips_source.h"
#include "game/frontend/sound/sound_manager.h"

namespace {

using namespace engine;

// Wires a pump, a player, a pipe and two pose markers into a PlayerRaycastManager, then steps a
// headless run in frames of 0.02 s. PetrolPipepickup works as a toggle: one call gives the pipe to
// the hand, the next gives it back to the pump. The pipe's parent changes inside the call, while
// its pose and the petrolpipepick flag follow over later frames. The tests therefore read the
// parent straight away and the rest after run().
constexpr float kFrame = 0.02f;

class PipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::install(store.get());
    SoundManager::ResetForNewRun();
    GameObject::Create("Clips")->AddComponent<AudioClipsSource>()->UseLibraryClips();

    GameObject* pump = GameObject::Create("PumpParent");
    pump->transform().setPosition({0, 1.2f, 0});
    GameObject* pumpPose = GameObject::Create("PumpPos");
    pumpPose->transform().SetParent(&pump->transform(), false);
    // The same yaw as the pipe gets below, so the pipe starts at rest in its holder.
    pumpPose->transform().setLocalEulerAngles({0, 90, 0});
    pipe = GameObject::Create("PetrolPipe");
    pipe->transform().SetParent(&pump->transform(), false);
    pipe->transform().setLocalEulerAngles({0, 90, 0});

    player = GameObject::Create("Player");
    player->transform().setPosition({1.5f, 1.2f, 0});  // level with the holder: reach is plain distance
    GameObject* hand = GameObject::Create("PumpPlayerParent");
    hand->transform().SetParent(&player->transform(), false);
    hand->transform().setLocalPosition({0.3f, 1.2f, 0.5f});
    GameObject* handPose = GameObject::Create("PumpPlayerPos");
    handPose->transform().SetParent(&hand->transform(), false);
    // From the pipe's yaw of 90 to -100 is a turn of 170 degrees by the shorter way, so the angle
    // check after pickup cannot pass by chance.
    handPose->transform().setLocalEulerAngles({0, -100, 0});

    aim = player->AddComponent<PlayerRaycastManager>();
    aim->PetrolPipe = pipe;
    aim->PumpParent = pump;
    aim->PumpPos = &pumpPose->transform();
    aim->PumpPlayerParent = hand;
    aim->PumpPlayerPos = &handPose->transform();
    rt.step(kFrame);
  }
  // Runs before the fixture's members are destroyed, so Prefs never points at a dead store.
  void TearDown() override { Prefs::install(nullptr); }
  void run(float s) { rt.runFor(s, kFrame); }
  int pickSounds() { return rt.service<audio::AudioSystem>().starts("BarCodePickclip"); }
  // The parent the pipe hangs from; the pose it settles into is PumpPlayerPos, a child of this.
  Transform& hand() { return aim->PumpPlayerParent->transform(); }

  std::unique_ptr<PrefsStore> store = PrefsStore::inMemory();
  Runtime rt;
  PlayerRaycastManager* aim = nullptr;
  GameObject* pipe = nullptr;
  GameObject* player = nullptr;
};

TEST_F(PipeTest, TakingTurnsThePipeThenMovesItIntoTheHand) {
  aim->PetrolPipepickup();
  EXPECT_EQ(pipe->transform().parent(), &hand()) << "held by the hand at once";
  EXPECT_FALSE(aim->petrolpipepick);
  // Six frames: five for the turn and one to spare.
  run(0.12f);
  EXPECT_TRUE(aim->petrolpipepick) << "in hand as the move starts, after the 0.1 s turn";
  EXPECT_EQ(pickSounds(), 1);
  EXPECT_LT(Angle(pipe->transform().rotation(), aim->PumpPlayerPos->rotation()), 0.5f);
  // Already turned but still far off, which proves the turn ends before the move does.
  EXPECT_GT(Distance(pipe->transform().position(), aim->PumpPlayerPos->position()), 0.1f);
  run(0.5f);
  EXPECT_LT(Distance(pipe->transform().position(), aim->PumpPlayerPos->position()), 1e-3f);

  // The hand carries it: walking on moves the pipe along.
  player->transform().setPosition({2, 1.2f, 1});
  // No frame has run since the player moved, so parenting alone must carry the pipe.
  EXPECT_LT(Distance(pipe->transform().position(), aim->PumpPlayerPos->position()), 1e-3f);

  aim->PetrolPipepickup();
  EXPECT_EQ(pipe->transform().parent(), &aim->PumpParent->transform());
  run(0.12f);
  EXPECT_FALSE(aim->petrolpipepick);
  EXPECT_EQ(pickSounds(), 2);
  run(0.5f);
  EXPECT_LT(Distance(pipe->transform().position(), aim->PumpPos->position()), 1e-3f);
  EXPECT_LT(Angle(pipe->transform().rotation(), aim->PumpPos->rotation()), 0.5f);
}

TEST_F(PipeTest, WalkingMoreThanThreeUnitsFromThePumpPutsThePipeBackOnce) {
  aim->PetrolPipepickup();
  run(0.7f);
  ASSERT_TRUE(aim->petrolpipepick);
  // The hand, 0.3 further out, is already beyond 3 units, so this holds only if reach is measured
  // from the player.
  player->transform().setPosition({2.9f, 1.2f, 0});
  run(0.5f);
  EXPECT_TRUE(aim->petrolpipepick) << "within reach";

  player->transform().setPosition({3.2f, 1.2f, 0});
  run(kFrame);
  EXPECT_EQ(pipe->transform().parent(), &aim->PumpParent->transform());
  // The player stays out of reach for all 35 frames, giving a repeated return every chance to add
  // a sound.
  run(0.7f);
  EXPECT_FALSE(aim->petrolpipepick);
  EXPECT_LT(Distance(pipe->transform().position(), aim->PumpPos->position()), 1e-3f);
  EXPECT_EQ(pickSounds(), 2) << "one trip back, not one per frame out of reach";
}

}  // namespace
