// The simulated consent service: the form on first start, the stored answer, and the
// failures that leave ads forbidden.
#include <optional>

#include "kits/ad_sdk/consent.h"
#include "sim_fixture.h"

namespace adsim_test {
namespace {

using namespace ad_sdk::consent;

// Plays the consent flow as a game would at start-up: update the information, then, if that
// worked, load and show the form when an answer is needed. runFlow() chains the two calls, lets
// time pass for their callbacks and can tap an answer. The answer is kept in Prefs under
// kAnswerKey, so a second runFlow() in one test acts as the next start.
class ConsentTest : public SimTest {
 protected:
  // The whole flow; the error, if one came.
  std::optional<std::string> error;
  bool updated = false, formDone = false;
  std::optional<std::string> runFlow(const char* answerButton) {
    error.reset();
    // Cleared on each run, since some tests run the flow twice and old results would hide a
    // missing callback.
    updated = formDone = false;
    ConsentInformation::Update(RequestParameters{}, [this](std::optional<FormError> e) {
      updated = true;
      if (e) {
        error = e->Message;
        // After a failed update the form is not asked for, so formDone stays false.
        return;
      }
      ConsentForm::LoadAndShowConsentFormIfRequired([this](std::optional<FormError> fe) {
        formDone = true;
        if (fe) error = fe->Message;
      });
    });
    play(0.5);
    EXPECT_TRUE(updated);
    // A null button leaves the form open for the test to look at; with no form on screen there is
    // nothing to tap.
    if (answerButton && ConsentPanel::current()) {
      tap(answerButton);
      play(0.1);
    }
    return error;
  }
};

TEST_F(ConsentTest, TheFormComesOnFirstStartAndTheAnswerIsStored) {
  EXPECT_FALSE(ConsentInformation::CanRequestAds());
  EXPECT_EQ(runFlow(nullptr), std::nullopt);
  // Stops the test here, as the later tap needs the panel.
  ASSERT_NE(ConsentPanel::current(), nullptr);
  EXPECT_EQ(ConsentInformation::ConsentStatus(), Status::Required);
  EXPECT_FALSE(formDone) << "the form is done when the player has answered";
  tap("ConsentAllowButton");
  play(0.1);
  EXPECT_TRUE(formDone);
  EXPECT_EQ(ConsentPanel::current(), nullptr);
  EXPECT_TRUE(ConsentInformation::CanRequestAds());
  EXPECT_EQ(Prefs::GetInt(kAnswerKey), Allowed);
}

TEST_F(ConsentTest, AStoredAnswerMeansNoFormAtTheNextStart) {
  Prefs::SetInt(kAnswerKey, Allowed);
  EXPECT_EQ(runFlow(nullptr), std::nullopt);
  EXPECT_EQ(ConsentPanel::current(), nullptr);
  EXPECT_TRUE(ConsentInformation::CanRequestAds());
}

TEST_F(ConsentTest, RefusingForbidsAdsAndIsRemembered) {
  EXPECT_EQ(runFlow("ConsentRefuseButton"), std::nullopt);
  EXPECT_FALSE(ConsentInformation::CanRequestAds());
  EXPECT_EQ(Prefs::GetInt(kAnswerKey), Refused);
  // No button is given, so a form that came back would still be open for the next check.
  EXPECT_EQ(runFlow(nullptr), std::nullopt);
  EXPECT_EQ(ConsentPanel::current(), nullptr);
  EXPECT_FALSE(ConsentInformation::CanRequestAds());
}

TEST_F(ConsentTest, FailuresComeBackAsErrorsAndAdsStayForbidden) {
  ConsentInformation::get().failNextUpdate("consent info unavailable");
  EXPECT_EQ(runFlow(nullptr), "consent info unavailable");
  EXPECT_EQ(ConsentPanel::current(), nullptr);
  // The failed update was used up by the first run, so this run gets past it and fails at the
  // form.
  ConsentInformation::get().failNextForm("form failed to load");
  EXPECT_EQ(runFlow(nullptr), "form failed to load");
  EXPECT_FALSE(ConsentInformation::CanRequestAds());
}

}  // namespace
}  // namespace adsim_test
