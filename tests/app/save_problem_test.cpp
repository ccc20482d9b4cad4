// A disk that fills during play: the player is told on screen at once, the game goes on
// retrying, and a quit with progress still unsaved says so and ends with a failure code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/core/session.h"
#include "app/core/store_committer.h"
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/ui/layout.h"
#include "tests/support/failing_vfs.h"
#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;

class SaveProblem : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("gs-save-problem-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    app::Options o = test_support::freshHeadlessRun("DeserScene");
    o.dataDir = dir;
    o.seconds = 30;
    auto started = app::Session::start(o);
    ASSERT_TRUE(started.session) << started.error;
    session = std::move(started.session);
    play(0.5);
  }
  void TearDown() override {
    session.reset();
    engine::Input::reset();
    fs::remove_all(dir);
  }
  void play(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      session->frame(1.0f / 60);
      session->account();
    }
  }
  engine::ui::Text* warning() {
    auto* committer = session->runtime().findService<app::StoreCommitter>();
    engine::ui::Text* t = committer ? committer->warning() : nullptr;
    return t && engine::ui::IsVisible(t->gameObject()) ? t : nullptr;
  }

  gs_testing::FullDisk disk;  // before the session, so its store goes through the seam
  fs::path dir;
  std::unique_ptr<app::Session> session;
};

TEST_F(SaveProblem, IsShownWhileItLastsAndGoesWhenTheDiskHasRoomAgain) {
  EXPECT_FALSE(warning());
  disk.fill();
  engine::Prefs::SetInt("Coins", 777);
  play(0.1);
  ASSERT_TRUE(warning()) << "the player must see that progress is not being saved";
  EXPECT_NE(warning()->text.find("PROGRESS NOT SAVED: database or disk is full"), std::string::npos)
      << warning()->text;
  play(2);
  EXPECT_TRUE(warning()) << "still not saved, still shown";

  // The frames commit again at once; the warning goes when the next sync (one a second of
  // real time) has put them on the disk.
  disk.free();
  for (int i = 0; i < 500 && warning(); ++i) {
    play(1.0 / 60);
    usleep(10000);
  }
  EXPECT_FALSE(warning()) << "retried on its own, and the warning went with the problem";
  EXPECT_EQ(app::runHeadless(*session), 0);
  EXPECT_EQ(session->unsaved(), "");
}

TEST_F(SaveProblem, AQuitWithUnsavedChangesSaysSoAndFails) {
  disk.fill();
  engine::Prefs::SetInt("Coins", 777);
  play(0.1);
  EXPECT_EQ(app::runHeadless(*session), 1);
  EXPECT_NE(session->unsaved().find("could not be saved"), std::string::npos) << session->unsaved();
  EXPECT_NE(session->unsaved().find("are lost"), std::string::npos) << session->unsaved();
}

}  // namespace
