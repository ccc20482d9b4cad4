// The daily reward timer's button and the calendar window, built for the main menu. The
// calendar and its window keep to one object that outlives the menu; a later menu's copy
// ends itself and the first one stays.
#include "scenes/frontend/daily_calendar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/rewards/daily_reward.h"
#include "game/rewards/daily_reward_ui.h"
#include "game/rewards/daily_rewards.h"
#include "game/rewards/daily_rewards_interface.h"
#include "game/rewards/integration_daily_rewards.h"
#include "game/rewards/time_manager.h"
#include "scenes/frontend/front_widgets.h"

namespace scenes::frontend {

using namespace engine;

namespace {

// A claim every twelve hours of the endpoint's clock, or at once on a later day.
constexpr int kTimerHours = 12;
// Coins for day one to day seven, in order. The card loop in buildDailyCalendar counts to seven on
// its own, so a longer or shorter list needs that loop changed as well.
constexpr int kCycle[] = {50, 100, 150, 200, 300, 400, 500};
constexpr Color kCardFace{0.16f, 0.27f, 0.48f, 1};
constexpr Color kCardLast{0.45f, 0.22f, 0.55f, 1};

// A gold coin with a darker rim and a raised centre, painted once.
ui::SpriteRef CoinPicture() {
  // The calendar asks for this picture once per reward; the check registers the painter the first
  // time only.
  if (!ui::Sprites::has("RewardCoin")) {
    ui::Sprites::addProcedural("RewardCoin", [] {
      constexpr int kSize = 96;
      auto s = ui::Sprite::Create("RewardCoin", kSize, kSize);
      // Both the centre and the radius, 47.5 here. Pixels 0 and 95 lie equally far from it, which
      // keeps the coin symmetric.
      const float c = (kSize - 1) / 2.0f;
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
          // The distance from the centre as a share of the radius: 0 in the middle, 1 at the rim.
          float d = std::hypot(x - c, y - c) / c;
          // Pixels outside the circle keep what the new sprite held.
          if (d > 1) continue;
          // (1 - d) * c is the distance to the rim in pixels, so alpha falls from 1 to 0 over the
          // last pixel; half a pixel inside gives 0.5.
          float edge = std::clamp((1 - d) * c, 0.0f, 1.0f);  // soft outline
          // Only the outer band needs the soft edge: at d = 0.82 the rim is still 8.55 pixels
          // away, where the clamp gives 1 anyway.
          Color col = d > 0.82f ? Color{0.78f, 0.52f, 0.08f, edge}
                      : d > 0.7f ? Color{1.0f, 0.86f, 0.30f, 1}
                                 : Color{0.98f, 0.74f, 0.16f, 1};
          // A small light sheen towards the top left.
          if (d < 0.7f && std::hypot(x - c * 0.62f, y - c * 0.62f) < c * 0.22f) col = Color{1.0f, 0.93f, 0.62f, 1};
          s->setPixel(x, y, col);
        }
      return s;
    });
  }
  return ui::Sprites::get("RewardCoin");
}

TextStyle bold(int size, Color c = Color::white()) { return {.fontSize = size, .color = c, .bold = true}; }

// Parts are created from back to front: frame, background, coin, then the texts. Both texts start
// empty, and the parts are handed to the returned component through its fields.
DailyRewardUI* buildCard(Transform& row, int day, Place at) {
  GameObject* card = widget("Day" + std::to_string(day), row, at);
  auto* ui = card->AddComponent<DailyRewardUI>();
  // The highlight: a gold frame behind the claimable card.
  ui::Image* hover = image("Hover", card->transform(), {{0.5f, 0.5f}, {at.size.x + 16, at.size.y + 16}, {}},
                          palette::kGold);
  // The frame is 16 units larger than the card each way, so 8 units show on every side.
  hover->sprite = RoundedFor({at.size.x + 16, at.size.y + 16}, 22);
  hover->raycastTarget = false;
  ui::Image* back = image("Background", card->transform(), {{0.5f, 0.5f}, at.size, {}}, Color::white());
  // The face colour goes into the sprite while the image itself stays white, which leaves the
  // image's own colour free for tinting.
  back->sprite = TintedRoundedFor(at.size, 16, day == 7 ? kCardLast : kCardFace);
  // The frame, coin and texts ignore the pointer too, so a card takes no clicks.
  back->raycastTarget = false;
  ui::Image* coin = image("Picture", card->transform(), {{0.5f, 0.5f}, {78, 78}, {0, 4}}, Color::white());
  coin->raycastTarget = false;
  ui->imageRewardBackground = back;
  ui->imageReward = coin;
  ui->hoverImage = hover;
  ui->textDay = text("DayText", card->transform(), {{0.5f, 1}, {at.size.x, 40}, {0, -8}}, "", bold(24));
  ui->textReward = text("AmountText", card->transform(), {{0.5f, 0}, {at.size.x, 40}, {0, 10}}, "", bold(26, palette::kGold));
  ui->colorClaim = Color{0.42f, 0.42f, 0.45f, 1};
  return ui;
}

}  // namespace

// The time source and the timer get objects of their own instead of sitting on the button. The
// button must not be null, as it is used without a test.
void buildDailyRewardTimer(ui::Button* button) {
  GameObject::Create("TimeManager")->AddComponent<TimeManager>();
  auto* timer = GameObject::Create("DailyRewardTimer")->AddComponent<dailyReward>();
  timer->timerButton = button;
  // A button without such a label leaves timeLabel unset, and the click is still bound.
  if (Transform* label = button->transform().Find(button->gameObject().name() + "Label"))
    timer->timeLabel = label->gameObject().GetComponent<ui::Text>();
  timer->hours = kTimerHours;
  button->onClick.AddListener(timer, "rewardClicked");
}

// One canvas object carries the calendar, its window and their link. The shade with the day cards,
// the prize panel and the test panel are siblings beneath it, in that order, so the prize panel
// comes up over the cards.
void buildDailyCalendar() {
  // Order 20 puts the window above canvases that keep the default of 0.
  ui::Canvas* canvas = scenes::canvas("DailyRewardsCanvas", 20);
  GameObject* root = &canvas->gameObject();
  auto* calendar = root->AddComponent<DailyRewards>();
  for (int coins : kCycle) calendar->rewards.push_back({"Coins", "daily coins", coins, CoinPicture()});
  auto* window = root->AddComponent<DailyRewardsInterface>();
  root->AddComponent<IntegrationDailyRewards>();
  window->canvas = canvas;
  Transform& t = root->transform();

  GameObject* shade = ModalPanel("DailyRewardsShade", t);
  GameObject* card = Card("DailyRewardsCard", shade->transform(), {{0.5f, 0.5f}, {1160, 560}, {0, -10}}, palette::kCard);
  Transform& c = card->transform();
  text("DailyRewardsTitle", c, {{0.5f, 1}, {1000, 70}, {0, -18}}, "DAILY REWARDS", bold(48, palette::kGold));
  text("DailyRewardsHint", c, {{0.5f, 1}, {1000, 40}, {0, -80}}, "Come back every day for a bigger reward!",
       {.fontSize = 24, .color = palette::kSoftText});

  GameObject* row = widget("DailyRewardPrefabParent", c, {{0.5f, 0.5f}, {1100, 220}, {0, 30}});
  window->dailyRewardPrefabParent = row;
  const float w = 138, gap = 18;
  // The centre of the first card. Seven cards and six gaps are 7 * 138 + 6 * 18 = 1074 wide, so x
  // starts at -537 + 69 = -468 and grows by 156; the fourth card lands on 0, the middle.
  float x = -(7 * w + 6 * gap) / 2 + w / 2;
  for (int d = 1; d <= 7; ++d, x += w + gap) buildCard(row->transform(), d, {{0.5f, 0.5f}, {w, 200}, {x, 0}});

  window->textTimeDue = text("TextTimeDue", c, {{0.5f, 0}, {1000, 44}, {0, 118}}, "", bold(28));
  // The window's buttons are made with a null target, so no click is bound here; the window
  // component receives them through its fields.
  window->buttonClaim = MenuButton("ButtonClaim", c, {{0.5f, 0}, {300, 76}, {-170, 28}}, palette::kGreen, "Get Reward",
                                   nullptr, {}, 30);
  // Used without a test, so MenuButton has to have named its label this way.
  window->rewardBtnText = window->buttonClaim->transform().Find("ButtonClaimLabel")->gameObject().GetComponent<ui::Text>();
  window->Button2x = MenuButton("Button2x", c, {{0.5f, 0}, {300, 76}, {170, 28}}, palette::kOrange, "2X  WATCH VIDEO",
                                nullptr, {}, 28);
  // Lies across the inner halves of the claim and 2X buttons, so it must not be visible together
  // with them.
  window->buttonCloseWindow = MenuButton("ButtonCloseWindow", c, {{0.5f, 0}, {300, 76}, {0, 28}}, palette::kGrey, "CLOSE",
                                         nullptr, {}, 30);
  window->buttonCloseWindow->cancel = true;
  window->buttonClose = MenuButton("ButtonClose", c, {{1, 1}, {64, 64}, {-16, -16}}, palette::kRed, "X", nullptr, {}, 30);
  window->buttonClose->cancel = true;

  // The panel that shows what was won.
  GameObject* panel = ModalPanel("PanelReward", t);
  GameObject* won = Card("RewardCard", panel->transform(), {{0.5f, 0.5f}, {560, 380}, {0, 0}}, palette::kCard);
  Transform& p = won->transform();
  text("RewardTitle", p, {{0.5f, 1}, {500, 60}, {0, -20}}, "CONGRATULATIONS!", bold(40, palette::kGold));
  window->imageReward = image("RewardPicture", p, {{0.5f, 0.5f}, {120, 120}, {0, 30}}, Color::white());
  window->imageReward->raycastTarget = false;
  window->textReward = text("TextReward", p, {{0.5f, 0}, {520, 50}, {0, 110}}, "", bold(32));
  window->buttonCloseReward = MenuButton("ButtonCloseReward", p, {{0.5f, 0}, {220, 70}, {0, 28}}, palette::kGreen, "OK",
                                         nullptr, {}, 32);
  window->buttonCloseReward->cancel = true;
  window->panelReward = panel;
  panel->SetActive(false);

  // The test panel: shown only in builds that ask for it.
  GameObject* debug = widget("PanelDebug", t, {{0, 0}, {260, 300}, {20, 20}});
  // Names, labels and fields are matched by index, so keep the three lists in the same order.
  const char* names[] = {"ButtonAdvanceDay", "ButtonAdvanceHour", "ButtonReset", "ButtonReloadScene"};
  const char* labels[] = {"+1 DAY", "+1 HOUR", "RESET", "RELOAD"};
  Handle<ui::Button>* fields[] = {&window->buttonAdvanceDay, &window->buttonAdvanceHour, &window->buttonReset,
                                  &window->buttonReloadScene};
  // Buttons go down from 230 in steps of 70, to 160, 90 and 20; the top one ends at 290, inside
  // the panel's 300.
  for (int i = 0; i < 4; ++i)
    *fields[i] = MenuButton(names[i], debug->transform(), {{0, 0}, {240, 60}, {0, 230.0f - i * 70}}, palette::kBlue,
                            labels[i], nullptr, {}, 24);
  window->panelDebug = debug;
  window->isDebug = false;
}

// Goes through the shared instance, not a stored pointer, so it does not matter which menu built
// the window. Without a window it does nothing.
void OpenDailyCalendar() {
  DailyRewardsInterface* window = DailyRewardsInterface::instance.get();
  if (!window) return;
  // Refreshed before it is shown, so the window does not appear with old contents.
  window->UpdateUI();
  window->show(true);
}

}  // namespace scenes::frontend
