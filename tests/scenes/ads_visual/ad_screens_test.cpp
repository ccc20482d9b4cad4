// A first start played by a script, as a player would: the consent form is answered, the
// splash's app-open advert closed, the interstitial switch turned off and on in the
// settings, the loading screen's interstitial closed, and a rewarded video started from
// the mode selection's lock. The pictures are probed; with GS_KEEP_SHOTS naming a folder
// they are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/core/session.h"
#include "app/script/session_script.h"
#include "app/windowed.h"
#include "engine/core/engine.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui.h"
#include "kits/ad_sdk/consent.h"
#include "tests/support/png_image.h"
#include "tests/support/screenshot_run.h"
#include "tests/support/quiet_rewards.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using test_support::Png;

bool green(Color c) { return c.g > 0.5f && c.g > c.r + 0.2f && c.g > c.b + 0.15f; }
bool paper(Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.88f; }
bool gold(Color c) { return c.r > 0.85f && c.g > 0.7f && c.b < 0.4f; }
bool grey(Color c) { return c.r > 0.3f && c.r < 0.5f && c.b > c.r && c.b - c.r < 0.15f; }
bool white(Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }

class AdScreens : public ::testing::Test {
 protected:
  test_support::ScratchDir scratch{"gs-ads-visual"};
  fs::path dir = scratch.path();
  fs::path shot(const char* name) { return dir / (std::string(name) + ".png"); }
  Png load(const char* name) {
    Png png;
    EXPECT_TRUE(png.load(shot(name))) << name;
    if (const char* keep = std::getenv("GS_KEEP_SHOTS"))
      fs::copy_file(shot(name), fs::path(keep) / (std::string(name) + ".png"), fs::copy_options::overwrite_existing);
    return png;
  }
};

TEST_F(AdScreens, ConsentFormRewardedCountdownAndTheInterstitialSwitch) {
  {
    std::ofstream s(dir / "play.script");
    s << "wait-for ConsentAllowButton 3\nwait 0.5\nscreenshot " << shot("consent").string() << "\n"
      << "press ConsentAllowButton\nwait-for AdCloseButton 10\npress AdCloseButton\n"
      << "wait-for ShopContinueButton 5\nwait 1\npress ShopContinueButton\nwait 1\npress SettingsButton\nwait 1\n"
      << "press InterstitialsButton\nwait 0.5\nscreenshot " << shot("settings").string() << "\n"
      << "press InterstitialsButton\npress SettingsBackButton\nwait 0.5\npress PlayButton\n"
      << "wait-for AdCloseButton 4\npress AdCloseButton\nwait-for VideoButton 10\nwait 1\npress VideoButton\n"
      << "wait-for AdCloseButton 3\nwait 2\nscreenshot " << shot("rewarded").string() << "\n";
  }
  app::Options o;
  o.seed = 4;
  o.dataDir = dir / "data";
  o.script = dir / "play.script";
  test_support::quietRewards(o);  // no calendar over the menu the script walks through
  auto started = app::Session::start(o);
  ASSERT_TRUE(started.session) << started.error;
  app::SessionScript play;
  ASSERT_TRUE(play.start(*started.session));
  if (app::runWindowed(*started.session) != 0) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";
  EXPECT_EQ(play.exitCode(0), 0) << "every press of the script found its button";
  EXPECT_EQ(engine::Prefs::GetInt(ad_sdk::consent::kAnswerKey), ad_sdk::consent::Allowed);

  // The form over the splash: its light card and the green ALLOW ADS button.
  Png consent = load("consent");
  EXPECT_GT(consent.share({260, 140, 760, 80}, paper), 0.5f) << "the consent card";
  EXPECT_GT(consent.share({680, 465, 260, 60}, green), 0.6f) << "ALLOW ADS";
  EXPECT_GT(consent.count({340, 465, 260, 60}, white), 100) << "the NO ADS label";

  // The switch turned off: a grey OFF where the ON was green.
  Png settings = load("settings");
  EXPECT_GT(settings.share({820, 535, 160, 50}, grey), 0.5f) << "the interstitial switch shows off";
  EXPECT_GT(settings.count({820, 535, 160, 50}, white), 60) << "its OFF label";
  EXPECT_GT(settings.share({820, 295, 160, 50}, green), 0.5f) << "the music switch stays on";

  // The rewarded advert: the house advert's card and its countdown in gold.
  Png rewarded = load("rewarded");
  EXPECT_GT(rewarded.share({200, 200, 880, 300}, [](Color c) { return !(c.r < 0.1f && c.g < 0.1f && c.b < 0.1f); }),
            0.9f)
      << "the advert's card covers the middle";
  EXPECT_GT(rewarded.count({440, 40, 400, 40}, gold), 150) << "the countdown line";
  EXPECT_GT(rewarded.count({1010, 40, 170, 60}, [](Color c) { return c.r > 0.75f && c.g < 0.3f; }), 4000)
      << "the red SKIP button";
}

}  // namespace
