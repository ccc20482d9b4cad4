// The local push service and the review card, driven through their buttons.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "kits/device/link_opener.h"
#include "kits/device/push_messaging.h"
#include "kits/device/review.h"

namespace {

using namespace engine;
using namespace device;

// Runs the push service and the review flow on a real runtime, with answers collected by callbacks
// after some frames have been played. Links go to a recording spawner, so a test can tell whether
// the review page was opened. Tests set up failures or the review page first, then make the
// request, play, and press the card's buttons by name.
class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() {
    Screen::setSize(1280, 720);
    Input::reset();
    LinkOpener::setSpawner([this](const std::vector<std::string>& argv) {
      // Element 0 is the opener program and element 1 the link.
      opened.push_back(argv.at(1));
      return true;
    });
  }
  ~ServicesTest() override { LinkOpener::setSpawner({}); }
  void play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      rt.step(1.0f / 60.0f);
      Input::endFrame();
    }
  }
  Runtime rt;
  std::vector<std::string> opened;
};

TEST_F(ServicesTest, PushServiceHandsOutALocalTokenOnceItsDependenciesAreFine) {
  std::vector<std::string> tokens, senders;
  std::vector<DependencyStatus> statuses;
  // Both handlers are in place before the check, since the token follows from its success without
  // a further request.
  PushMessaging::SubscribeTokenReceived([&](const TokenReceivedEventArgs& a) { tokens.push_back(a.Token); });
  PushMessaging::SubscribeMessageReceived([&](const MessageReceivedEventArgs& a) { senders.push_back(a.From); });
  PushMessaging::CheckAndFixDependenciesAsync([&](DependencyStatus s) { statuses.push_back(s); });
  EXPECT_TRUE(statuses.empty()) << "the answer comes between frames";
  play(0.1);
  ASSERT_EQ(statuses, std::vector<DependencyStatus>{DependencyStatus::Available});
  EXPECT_EQ(tokens, std::vector<std::string>{"local-desktop"});
  PushMessaging::get().deliverMessage("tests");
  play(0.1);
  EXPECT_EQ(senders, std::vector<std::string>{"tests"});
}

TEST_F(ServicesTest, APushDependencyFailureGivesNoToken) {
  std::vector<std::string> tokens;
  // Starts as the opposite of the expected status, so the check below also proves that the
  // callback ran.
  DependencyStatus got = DependencyStatus::Available;
  PushMessaging::get().failDependencies(DependencyStatus::UnavailableMissing);
  PushMessaging::SubscribeTokenReceived([&](const TokenReceivedEventArgs& a) { tokens.push_back(a.Token); });
  PushMessaging::CheckAndFixDependenciesAsync([&](DependencyStatus s) { got = s; });
  play(0.1);
  EXPECT_EQ(got, DependencyStatus::UnavailableMissing);
  EXPECT_STREQ(dependencyStatusName(got), "UnavailableMissing");
  EXPECT_TRUE(tokens.empty());
}

TEST_F(ServicesTest, WithoutAReviewPageTheRequestFails) {
  std::string error;
  // Starts true for the same reason: only the callback can turn it false.
  bool ticket = true;
  ReviewService::RequestReviewFlow([&](std::optional<ReviewTicket> t, std::string e) {
    ticket = t.has_value();
    error = e;
  });
  play(0.2);
  EXPECT_FALSE(ticket);
  EXPECT_EQ(error, "No review page is set");
}

TEST_F(ServicesTest, TheReviewCardOpensThePageOnRateAndCompletesTheLaunch) {
  ReviewService::setReviewPage("https://example.org/review");
  std::optional<ReviewTicket> ticket;
  ReviewService::RequestReviewFlow([&](std::optional<ReviewTicket> t, std::string) { ticket = t; });
  // 0.2 s is 12 frames; the ticket is copied out because the launch needs it later.
  play(0.2);
  ASSERT_TRUE(ticket);
  bool launched = false;
  ReviewService::LaunchReviewFlow(*ticket, [&] { launched = true; });
  // This launch must not stack another card: the count stays at 1 and the page is opened once.
  ReviewService::LaunchReviewFlow(*ticket, [] {});  // a second one while the card shows
  play(0.1);
  EXPECT_EQ(ReviewService::get().cardsShown(), 1);
  // Showing the card does not complete the launch; that waits for one of its buttons.
  EXPECT_FALSE(launched);
  ASSERT_TRUE(ui::EventSystem::get().click("ReviewRateButton"));
  play(0.1);
  EXPECT_TRUE(launched);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/review"});
  EXPECT_EQ(ReviewCard::current(), nullptr);
}

TEST_F(ServicesTest, NotNowClosesTheCardWithoutOpeningAnything) {
  ReviewService::setReviewPage("https://example.org/review");
  bool launched = false;
  // A ticket made by hand is accepted, so this test can skip the request step.
  ReviewService::LaunchReviewFlow(ReviewTicket{1}, [&] { launched = true; });
  play(0.1);
  ASSERT_TRUE(ui::EventSystem::get().click("ReviewLaterButton"));
  play(0.1);
  // Completion comes for either button, so a caller cannot learn from it whether the player chose
  // to rate.
  EXPECT_TRUE(launched);
  EXPECT_TRUE(opened.empty());
}

}  // namespace
