// Quit in a real session: Yes in the quit dialog ends the run, and what was earned is on
// disk for the next one.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/session.h"
#include "engine/store/data_dir.h"
#include "engine/store/prefs.h"
#include "engine/store/save_slots.h"
#include "engine/ui/ui.h"
#include "tests/support/headless_run.h"
#include "tests/support/quiet_rewards.h"

namespace {

namespace fs = std::filesystem;

// Plays a session in fixed 1/60 s frames until its quit, then opens the slot's store again to read
// what reached the disk. The stepping stops early once the session has finished.
void playFor(app::Session& s, double seconds) {
  double end = s.elapsed() + seconds;
  while (s.elapsed() < end && !s.finished()) {
    s.frame(1.0f / 60.0f);
    s.account();
  }
}

TEST(QuitFromTheMenu, YesEndsTheRunWithProgressOnDisk) {
  fs::path dir = fs::temp_directory_path() / ("gs-frontend-quit-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  app::Options o = test_support::freshHeadlessRun("MainMenu");
  o.dataDir = dir;
  // Far beyond the 1.2 s played below, so an elapsed time under 2 s can only come from the quit.
  o.seconds = 600;
  test_support::quietRewards(o);
  {
    auto started = app::Session::start(o);
    ASSERT_TRUE(started.session) << started.error;
    app::Session& s = *started.session;
    playFor(s, 0.6);
    auto& events = engine::ui::EventSystem::get();
    ASSERT_TRUE(events.click("ShopContinueButton"));
    playFor(s, 0.6);
    ASSERT_TRUE(events.click("QuitButton"));
    EXPECT_FALSE(s.finished()) << "the dialog only asks";
    // No frame is played between these clicks, so each must act at once: No has to leave
    // QuitButton clickable again.
    ASSERT_TRUE(events.click("QuitNoButton"));
    ASSERT_TRUE(events.click("QuitButton"));
    ASSERT_TRUE(events.click("QuitYesButton"));
    EXPECT_TRUE(s.finished());
    EXPECT_EQ(app::runHeadless(s), 0);
    EXPECT_LT(s.elapsed(), 2.0) << "the run ended at the quit, not at --seconds";
  }
  // The block above has ended and taken `started` with it, so these values come from the file, not
  // the running session.
  auto reopened = engine::PrefsStore::open(engine::slotFile(dir, 1));
  ASSERT_TRUE(reopened.store) << reopened.message;
  EXPECT_EQ(reopened.store->GetInt("Coins"), 500);
  EXPECT_EQ(reopened.store->GetInt("FirstTimeCoin"), 1);
  EXPECT_FLOAT_EQ(reopened.store->GetFloat("SliderValue"), 2.0f);
  // Released first, so the folder is not removed under an open store.
  reopened.store.reset();
  fs::remove_all(dir);
}

}  // namespace
