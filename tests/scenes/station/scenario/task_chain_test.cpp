// The chain moved on the way the purchases and actions of other features do it: set the
// flag, play the pop-up, call UpdateTask.
#include "station_fixture.h"

namespace station_test {
namespace {

using TaskChainTest = StationTest;

constexpr const char* kTask = "<color=yellow>TASK : </color>";

TEST_F(TaskChainTest, EachCompletionShowsTheNextStep) {
  load({{"FirstAnimation", 1}});
  struct Step {
    const char* flag;
    std::string prompt;
    int current;
  };
  // The steps share one store and run in order, so each flag is added to those before it.
  // BarCodeOrder is not set at all: the chain moves on to ShopStock on SecondTask alone.
  const Step steps[] = {
      {"BasketOrder", std::string(kTask) + "Go and Pick Trash To Clean Your Gas Station", 0},
      {"FirstTask", std::string(kTask) + "Go To Computer and Order BarCodeScanner", 1},
      {"SecondTask", std::string(kTask) + "Go To Computer and Order ShopStock", 2},
      {"thirdTask", std::string(kTask) + "Go To Computer and Order Gas", 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.flag);
    Prefs::SetInt(s.flag, 1);
    handler().UpdateTask();
    EXPECT_EQ(taskLine(), s.prompt);
    EXPECT_TRUE(clickable(s.current));
    EXPECT_TRUE(highlight(s.current)->activeSelf());
    // Each earlier button must be off again: with current 2 this checks 0 and 1, and with current
    // 0 it checks nothing.
    for (int done = 0; done < s.current; ++done) EXPECT_FALSE(clickable(done)) << "button " << done;
    run(0.5);
  }

  // The gas delivery finishes the chain; the prompt it writes stays.
  Prefs::SetInt("AllTask", 1);
  // Written by hand because no delivery runs in this test. UpdateTask must leave the text alone
  // once AllTask is set.
  handler().TaskText->text = std::string(kTask) + "Turn On GasStation Pole";
  // Opened first, so that the closing can be seen at all.
  find("ComputerPannel")->SetActive(true);
  handler().UpdateTask();
  run(0.8);
  EXPECT_FALSE(shown("ComputerPannel")) << "the chain closes the computer";
  EXPECT_EQ(taskLine(), std::string(kTask) + "Turn On GasStation Pole");
}

TEST_F(TaskChainTest, RepeatingAStepRepeatsItsEffects) {
  load({{"FirstAnimation", 1}, {"BasketOrder", 1}});
  // Set after the load, because the scene start has already put the count to 10. Only a second
  // reset by UpdateTask can turn this 6 back into 10.
  Prefs::SetInt("Trash", 6);
  handler().UpdateTask();
  EXPECT_EQ(Prefs::GetInt("Trash"), 10);
  EXPECT_EQ(guideTarget(), "Trash") << "the path leads to the first piece again";
}

// Samples one pop-up at four moments: growing at 0.25 s, full size at 0.55 s and still at 1.95 s,
// and back to nothing by 2.65 s. A change to any of its durations has to keep these moments inside
// the right phase.
TEST_F(TaskChainTest, ThePopUpScalesInHoldsAndScalesOutWithTheSuccessSound) {
  load({{"FirstAnimation", 1}});
  GameObject* img = find("TaskCompleteImg");
  ASSERT_EQ(img->transform().localScale().x, 0.0f) << "the pop-up starts invisible";
  handler().TaskCompleteImgshow();
  EXPECT_EQ(audio().starts("LevelSuccessClip"), 1);
  run(0.25);
  float half = img->transform().localScale().x;
  EXPECT_GT(half, 0.2f);
  EXPECT_LT(half, 1.0f);
  run(0.3);
  EXPECT_NEAR(img->transform().localScale().x, 1.0f, 1e-3f);
  run(1.4);
  EXPECT_NEAR(img->transform().localScale().x, 1.0f, 1e-3f) << "held for 1.5 s";
  run(0.7);
  EXPECT_NEAR(img->transform().localScale().x, 0.0f, 1e-3f);
  // The pop-up disappears by scale alone and its object stays active, unlike after ImageDis in the
  // next test.
  EXPECT_TRUE(img->activeSelf());
}

TEST_F(TaskChainTest, ImageDisScalesThePictureUpAndHidesIt) {
  load({{"FirstAnimation", 1}});
  handler().ImageDis();
  // The picture must still be active after 0.1 s and inactive by 0.25 s, so hiding it at once or
  // too late both fail.
  run(0.1);
  EXPECT_TRUE(shown("TaskCompleteImg"));
  run(0.15);
  EXPECT_FALSE(shown("TaskCompleteImg"));
}

}  // namespace
}  // namespace station_test
