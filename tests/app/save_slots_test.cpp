// Save slots through the real session and the main menu's slot screen: a fresh install plays
// slot 1, NEW GAME starts another slot and it is the one the next start plays; PLAY switches
// back; slots keep their own progress across restarts; DELETE asks first (CANCEL leaves the
// file) and removes only that slot's files, and deleting the slot in play starts it over;
// the single store of before becomes slot 1 once and is never touched; options parse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/core/options.h"
#include "app/core/session.h"
#include "engine/input/input.h"
#include "engine/store/data_dir.h"
#include "engine/store/prefs.h"
#include "engine/store/prefs_store.h"
#include "engine/store/save_slots.h"
#include "engine/store/slot_switch.h"
#include "engine/ui/ui.h"
#include "game/frontend/sound/sound_manager.h"
#include "tests/support/quiet_rewards.h"

namespace {

namespace fs = std::filesystem;

// Plays the slot screen through a headless app::Session on a temporary folder: tests click buttons
// by name or press gamepad buttons, run frames so that the effects arrive, and then check labels,
// engine::Prefs and the files on disk. The SaveSlots fixture holds at most one session, and
// start() replaces it with a new one on the same folder, which stands for quitting and starting
// again. The last tests need no session and call the slot choice functions and the option parser
// directly.
std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Failures come back as text in angle brackets instead of a null, so a comparison that fails shows
// whether the object or its text was missing.
std::string textOf(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  if (!go) return "<no " + std::string(name) + ">";
  auto* t = go->GetComponent<engine::ui::Text>();
  return t ? t->text : "<not a text>";
}

// False both for an object that is off, itself or through a parent, and for one that is not found;
// a mistyped name therefore also satisfies EXPECT_FALSE.
bool shown(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  return go && go->activeInHierarchy();
}

class SaveSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side out of each other's folder; the
    // removal clears what an earlier run with the same id left.
    dir = fs::temp_directory_path() / ("gs-save-slots-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::Screen::setSize(1280, 720);
    engine::Input::reset();
  }
  void TearDown() override {
    // The session goes first, so that its store is closed before the folder under it is deleted.
    session.reset();
    fs::remove_all(dir);
  }

  void start(const char* scene, std::optional<int> profile = {}) {
    // The old session must end before the new one opens the same folder: a slot file that is still
    // held counts as unavailable. The two resets after it clear state that outlives a session
    // within one process.
    session.reset();
    SoundManager::ResetForNewRun();
    engine::Input::reset();
    app::Options o;
    o.headless = true;
    o.scene = scene;
    o.dataDir = dir;
    o.profile = profile;
    test_support::quietRewards(o);
    auto started = app::Session::start(o);
    // A failed ASSERT leaves start() but not the test that called it.
    ASSERT_TRUE(started.session) << started.error;
    session = std::move(started.session);
    frames(40);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) session->frame(1.0f / 60);
  }
  // Returns whether the click was taken, then runs three frames so that its effect can be checked
  // at once. A test that needs the state before those frames calls the EventSystem itself.
  bool click(const char* name) {
    const bool ok = engine::ui::EventSystem::get().click(name);
    frames(3);
    return ok;
  }
  // The main menu with its offer closed and the slot screen open.
  void openSlots() {
    // The result is ignored on purpose: the first test has already closed the offer when it gets
    // here.
    click("ShopContinueButton");
    frames(40);
    EXPECT_EQ(textOf("SaveSlotsButtonLabel"), "SAVE SLOT " + std::to_string(current()));
    ASSERT_TRUE(click("SaveSlotsButton"));
    ASSERT_TRUE(shown("SlotPannel"));
  }
  int current() const { return engine::SlotSwitch::installed()->current(); }
  std::string storeFile() const { return session->store().path().filename().string(); }

  fs::path dir;
  std::unique_ptr<app::Session> session;
};

TEST_F(SaveSlots, NewGameInAnEmptySlotPlayBackAndEachSlotKeepsItsOwnAcrossRestarts) {
  start("MainMenu");
  EXPECT_EQ(storeFile(), "slot1.db") << "a fresh install plays slot 1";
  engine::Prefs::SetInt("Coins", 1111);
  engine::Prefs::SetFloat("UiScale", 1.25f);
  click("ShopContinueButton");
  frames(40);
  // Goes round the click() helper, whose three frames could let the slots be read before the two
  // checks below.
  ASSERT_TRUE(engine::ui::EventSystem::get().click("SaveSlotsButton"));
  EXPECT_FALSE(shown("SlotNewButton1")) << "before the slots are read, no button acts on a guess";
  EXPECT_FALSE(shown("SlotDeleteButton1"));
  ASSERT_TRUE(click("SlotsBackButton"));
  openSlots();
  EXPECT_EQ(textOf("SlotStatus1"), "LEVEL 1   $1111");
  // rfind with position 0 compares just the start of the text; the rest of the date depends on the
  // day of the run.
  EXPECT_EQ(textOf("SlotDetail1").rfind("LAST PLAYED 20", 0), 0u) << textOf("SlotDetail1");
  EXPECT_TRUE(shown("SlotInPlayMark1"));
  EXPECT_TRUE(shown("SlotInPlayText1"));
  EXPECT_FALSE(shown("SlotInPlayMark2"));
  for (const char* empty : {"SlotStatus2", "SlotStatus3"}) EXPECT_EQ(textOf(empty), "EMPTY");
  EXPECT_FALSE(shown("SlotPlayButton2")) << "an empty slot offers NEW GAME only";
  EXPECT_FALSE(shown("SlotDeleteButton2"));

  ASSERT_TRUE(click("SlotNewButton2"));
  EXPECT_EQ(current(), 2);
  EXPECT_EQ(storeFile(), "slot2.db");
  EXPECT_EQ(session->runtime().activeSceneName(), "Loading") << "on towards the station, as PLAY goes";
  // Ten seconds of play at 60 frames a second, time for the loading scene to pass.
  frames(600);
  EXPECT_EQ(session->runtime().activeSceneName(), "ModeSelection");
  EXPECT_NE(engine::Prefs::GetInt("Coins"), 1111) << "a new game, not slot 1's coins";
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("UiScale"), 1.25f) << "the player's settings come along";
  engine::Prefs::SetInt("Coins", 2222);
  frames(2);

  // A restart without a profile: slot 2 was picked on screen in the last session, so the choice
  // must have been stored on disk.
  start("MainMenu");
  EXPECT_EQ(storeFile(), "slot2.db") << "without --profile the last pick plays";
  EXPECT_EQ(engine::Prefs::GetInt("Coins"), 2222);
  openSlots();
  EXPECT_EQ(textOf("SlotStatus1"), "LEVEL 1   $1111");
  EXPECT_EQ(textOf("SlotStatus2"), "LEVEL 1   $2222");
  ASSERT_TRUE(click("SlotPlayButton1"));
  EXPECT_EQ(current(), 1);
  EXPECT_EQ(engine::Prefs::GetInt("Coins"), 1111);
  frames(600);
  EXPECT_EQ(session->runtime().activeSceneName(), "ModeSelection");

  // The last pick on screen was slot 1, so getting 2222 shows that the option wins over the
  // remembered choice.
  start("MainMenu", 2);
  EXPECT_EQ(engine::Prefs::GetInt("Coins"), 2222) << "--profile picks a slot";
  start("MainMenu");
  EXPECT_EQ(storeFile(), "slot2.db") << "and is remembered";
  EXPECT_FALSE(fs::exists(dir / engine::kProgressFileName)) << "slots never make the single store";
}

TEST_F(SaveSlots, DeleteAsksFirstAndRemovesOnlyThatSlot) {
  // Fills the slots from 3 down to 1, so that slot 1 is the one in play for the rest of the test.
  // Each gets its own coin count, so a mix-up of slots shows in the numbers.
  start("MainMenu", 3);
  engine::Prefs::SetInt("Coins", 30);
  start("MainMenu", 2);
  engine::Prefs::SetInt("Coins", 20);
  start("MainMenu", 1);
  engine::Prefs::SetInt("Coins", 10);
  frames(2);
  std::ofstream(engine::slotFile(dir, 2).string() + "-journal") << "x";
  openSlots();

  ASSERT_TRUE(click("SlotDeleteButton2"));
  ASSERT_TRUE(shown("SlotConfirmPannel"));
  EXPECT_EQ(textOf("SlotConfirmText"), "SLOT 2 (LEVEL 1   $20) IS GONE FOR GOOD.");
  ASSERT_TRUE(click("SlotCancelDeleteButton"));
  EXPECT_FALSE(shown("SlotConfirmPannel"));
  EXPECT_TRUE(fs::exists(engine::slotFile(dir, 2))) << "CANCEL leaves the file";
  EXPECT_EQ(textOf("SlotStatus2"), "LEVEL 1   $20");

  ASSERT_TRUE(click("SlotDeleteButton2"));
  ASSERT_TRUE(click("SlotConfirmDeleteButton"));
  EXPECT_FALSE(fs::exists(engine::slotFile(dir, 2)));
  EXPECT_FALSE(fs::exists(engine::slotFile(dir, 2).string() + "-journal"));
  EXPECT_EQ(textOf("SlotStatus2"), "EMPTY");
  EXPECT_TRUE(shown("SlotNewButton2"));
  EXPECT_EQ(current(), 1) << "the slot in play stays";
  EXPECT_EQ(engine::Prefs::GetInt("Coins"), 10);
  EXPECT_TRUE(fs::exists(engine::slotFile(dir, 1)));
  EXPECT_TRUE(fs::exists(engine::slotFile(dir, 3)));

  // A slot another game holds is shown as such and is not deleted under it.
  {
    // Holding the store open plays the part of the other game; it is released at the end of this
    // block.
    auto other = engine::PrefsStore::open(engine::slotFile(dir, 3));
    ASSERT_TRUE(other.store) << other.message;
    // Closing and reopening the screen makes it read the slots again, now with slot 3 held.
    ASSERT_TRUE(click("SlotsBackButton"));
    ASSERT_TRUE(click("SaveSlotsButton"));
    EXPECT_EQ(textOf("SlotStatus3"), "UNAVAILABLE");
    EXPECT_FALSE(shown("SlotPlayButton3"));
    ASSERT_TRUE(click("SlotDeleteButton3"));
    // The click itself succeeds; the refusal shows in the file that is still there and in the
    // problem line.
    ASSERT_TRUE(click("SlotConfirmDeleteButton"));
    EXPECT_TRUE(fs::exists(engine::slotFile(dir, 3)));
    EXPECT_NE(textOf("SlotsProblem").find("slot 3 was not deleted"), std::string::npos) << textOf("SlotsProblem");
  }

  // The slot in play starts over; the menu comes back on the fresh game.
  engine::Prefs::SetFloat("UiScale", 0.75f);
  ASSERT_TRUE(click("SlotDeleteButton1"));
  EXPECT_EQ(textOf("SlotConfirmText"), "SLOT 1 (LEVEL 1   $10) IS GONE FOR GOOD. THIS GAME STARTS OVER.");
  ASSERT_TRUE(click("SlotConfirmDeleteButton"));
  // Gives the session time to start slot 1 afresh and bring the menu back before the checks.
  frames(10);
  EXPECT_EQ(current(), 1);
  EXPECT_EQ(session->runtime().activeSceneName(), "MainMenu");
  EXPECT_EQ(engine::Prefs::GetInt("Coins"), 500) << "a fresh game's first-run grant, not the old 10";
  // The setting changed just before the delete survives it, while the coins are reset.
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("UiScale"), 0.75f);
  // Ends the session before slot 3 is read from disk; 30 is the value stored at the start of the
  // test.
  session.reset();
  EXPECT_EQ(engine::readSlot(dir, 3, {"Coins"}).ints, std::vector<std::int32_t>{30}) << "slot 3 untouched";
}

TEST_F(SaveSlots, TheSingleStoreBecomesSlotOneOnceAndIsLeftAsItWas) {
  const fs::path single = dir / engine::kProgressFileName;
  {
    // What an earlier version left behind.
    auto old = engine::PrefsStore::open(single);
    ASSERT_TRUE(old.store) << old.message;
    old.store->SetInt("Coins", 777);
    old.store->SetInt("level", 4);
    old.store->Save();
  }
  // Taken after the block above has closed the old store, so these are its final bytes.
  const std::string before = bytesOf(single);
  ASSERT_FALSE(before.empty());

  {
    // A copy that cannot be made stops the run rather than start an empty slot 1 over it.
    fs::create_directories(engine::slotFile(dir, 1).string() + ".copying/in-the-way");
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    // Calls Session::start directly, since the fixture's start() treats a refusal as a test
    // failure.
    auto refused = app::Session::start(o);
    EXPECT_FALSE(refused.session);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.error.find("could not copy"), std::string::npos) << refused.error;
    // Neither a slot file nor a choice may remain, because either could make the next start
    // believe that slot 1 is already settled.
    EXPECT_FALSE(fs::exists(engine::slotFile(dir, 1)));
    EXPECT_FALSE(fs::exists(dir / engine::kSlotChoiceFileName)) << "the next start tries again";
    fs::remove_all(engine::slotFile(dir, 1).string() + ".copying");
  }

  start("DeserScene");
  EXPECT_EQ(storeFile(), "slot1.db");
  EXPECT_EQ(engine::Prefs::GetInt("Coins"), 777) << "slot 1 starts with the old progress";
  // Differs from the 777 in the old store, so a second copy on the next start would show.
  engine::Prefs::SetInt("Coins", 900);
  start("DeserScene");
  EXPECT_EQ(engine::Prefs::GetInt("Coins"), 900) << "slot 1 keeps its own, not the old store's again";
  session.reset();
  EXPECT_EQ(bytesOf(single), before) << "the old file is not touched";

  // The session is already closed here. With slot 1 gone and the old store still in place, the
  // next start must not fill the slot from it again; the level would then read 4, not 0.
  EXPECT_TRUE(engine::deleteSlot(dir, 1));
  start("MainMenu");
  EXPECT_NE(engine::Prefs::GetInt("Coins"), 777) << "once: a deleted slot 1 is not copied again";
  EXPECT_EQ(engine::Prefs::GetInt("level"), 0);
  session.reset();
  EXPECT_EQ(bytesOf(single), before);
}

// The slot screen on a gamepad alone: B closes the coin offer, the focus walks to SAVE SLOT,
// A opens the screen with the focus on the first slot's button, DELETE's question opens on
// CANCEL and B there closes only the question, a second B the screen.
TEST_F(SaveSlots, TheSlotScreenIsPlayedWithTheGamepad) {
  // Slot 2 is started and given coins so that it is not empty: an empty slot has no DELETE button,
  // and the walk along the row needs one there.
  start("MainMenu", 2);
  engine::Prefs::SetInt("Coins", 20);
  start("MainMenu", 1);
  engine::Input::setGamepadConnected(true);
  using engine::GamepadButton;
  // Held for one frame and released for one, so that a second press of the same button counts as a
  // new press.
  auto pad = [&](GamepadButton b) {
    engine::Input::setGamepadButton(b, true);
    frames(1);
    engine::Input::setGamepadButton(b, false);
    frames(1);
  };
  auto focused = [] {
    engine::ui::Selectable* s = engine::ui::EventSystem::get().gamepadFocus();
    return s ? s->gameObject().name() : std::string("(none)");
  };
  // Gives up after four presses, so a changed layout fails instead of looping forever. It returns
  // where the focus ended, which the assertion then prints.
  auto padTo = [&](GamepadButton dir, const std::string& name) {
    for (int i = 0; i < 4 && focused() != name; ++i) pad(dir);
    return focused();
  };
  // East is the B button of the comment above, and South is A.
  pad(GamepadButton::East);
  frames(40);
  pad(GamepadButton::DPadLeft);
  EXPECT_EQ(focused(), "PlayButton") << "B took the coin offer away";
  ASSERT_EQ(padTo(GamepadButton::DPadLeft, "CrossPromoButton"), "CrossPromoButton");
  ASSERT_EQ(padTo(GamepadButton::DPadUp, "SaveSlotsButton"), "SaveSlotsButton");
  pad(GamepadButton::South);
  frames(40);
  ASSERT_TRUE(shown("SlotPannel"));
  EXPECT_EQ(focused(), "SlotPlayButton1");
  pad(GamepadButton::DPadDown);
  EXPECT_EQ(focused(), "SlotDeleteButton1");
  pad(GamepadButton::DPadRight);
  EXPECT_EQ(focused(), "SlotDeleteButton2") << "along the row";
  pad(GamepadButton::South);
  frames(20);
  ASSERT_TRUE(shown("SlotConfirmPannel"));
  EXPECT_EQ(focused(), "SlotCancelDeleteButton") << "the safe answer first";
  // The focus is on CANCEL, but B is pressed rather than A, to show that it closes the question
  // alone.
  pad(GamepadButton::East);
  frames(20);
  EXPECT_FALSE(shown("SlotConfirmPannel"));
  EXPECT_TRUE(shown("SlotPannel")) << "B closed only the question";
  EXPECT_TRUE(fs::exists(engine::slotFile(dir, 2)));
  pad(GamepadButton::East);
  frames(20);
  EXPECT_FALSE(shown("SlotPannel"));
}

TEST(SlotChoice, AMissingOrSpoiledChoiceFileMeansSlotOne) {
  const fs::path dir = fs::temp_directory_path() / ("gs-slot-choice-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  EXPECT_EQ(engine::lastPickedSlot(dir), 1);
  // Nothing in this test creates the folder beforehand, so remembering a slot has to work in a
  // data folder that is not there yet.
  ASSERT_TRUE(engine::rememberSlot(dir, 3));
  EXPECT_EQ(engine::lastPickedSlot(dir), 3);
  // An empty file, a word and numbers outside 1 to 3 all fall back to slot 1, not to the 3
  // remembered before.
  for (const char* spoiled : {"", "7", "-1", "two", "0"}) {
    // The temporary stream is flushed and closed at the end of this statement, before the file is
    // read back.
    std::ofstream(dir / engine::kSlotChoiceFileName, std::ios::trunc) << spoiled;
    EXPECT_EQ(engine::lastPickedSlot(dir), 1) << "'" << spoiled << "'";
  }
  EXPECT_FALSE(engine::rememberSlot(dir, 4));
  fs::remove_all(dir);
}

// The list is taken by value, so the program name put in front does not reach the caller.
// parseOptions gets it in first place, as in a real argv.
app::ParseResult parse(std::vector<const char*> args) {
  args.insert(args.begin(), "gas-station");
  return app::parseOptions(static_cast<int>(args.size()), args.data());
}

TEST(SlotOptions, ProfileAndWindowParseAndBadValuesSayWhy) {
  auto good = parse({"--profile", "2", "--window", "1920x1080"});
  ASSERT_EQ(good.error, "");
  EXPECT_EQ(good.options.profile, 2);
  EXPECT_EQ(good.options.windowWidth, 1920);
  EXPECT_EQ(good.options.windowHeight, 1080);
  // Slots run from 1 to 3, so 0 and 4 are the nearest values outside. Only the presence of an
  // error is checked here, not its wording.
  for (const char* bad : {"0", "4", "x", ""}) EXPECT_NE(parse({"--profile", bad}).error, "") << bad;
  // The first three lack a side or the separator; the last two are well formed but too small and
  // too large.
  for (const char* bad : {"1920", "1920x", "x1080", "10x10", "99999x99999"})
    EXPECT_NE(parse({"--window", bad}).error, "") << bad;
}

}  // namespace
