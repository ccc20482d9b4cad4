// The main menu scene: the moving station behind the menu, the coin balance, the main
// panel's buttons, and the settings, quit, daily-reward and offer panels over it.
#include "engine/core/engine.h"
#include "game/ads/connectivity_check.h"
#include "game/ads/cross_promotion_handler.h"
#include "game/frontend/sound/audio_clips_source.h"
#include "game/frontend/main_menu_handler.h"
#include "game/frontend/sound/sound_manager.h"
#include "game/frontend/screen_resolution_handler.h"
#include "game/frontend/video_clip_player.h"
#include "game/frontend/video_player.h"
#include "scenes/frontend/comfort_panel.h"
#include "scenes/frontend/daily_calendar.h"
#include "scenes/frontend/front_art.h"
#include "scenes/frontend/front_widgets.h"
#include "scenes/frontend/frontend_scenes.h"
#include "scenes/frontend/save_slot_panel.h"

namespace scenes::frontend {

using namespace engine;

namespace {

// Builds the main menu as one object tree and ties it to a MainMenuHandler. The handler is created
// before the builders run, because they pass it to buttons as click target and fill its fields
// with the widgets they make. Most buttons name a handler method as a string, and a few run a
// lambda instead. Build order is also drawing order, so the background comes first and the panels
// that open over the menu come last. Those panels are built in full up front and start hidden, by
// SetActive(false) or, for the offer, by a zero scale.
constexpr float kSliderMin = 0.5f;
constexpr float kSliderMax = 5.0f;

TextStyle heading(int size = 44) { return {.fontSize = size, .color = palette::kGold, .bold = true}; }
TextStyle body(int size = 26) { return {.fontSize = size, .color = palette::kSoftText}; }

// The clip paints the frames, the RawImage shows them, and the VideoPlayer holds both ends. The
// screen object is stretched to its parent, so the 320x180 frame covers the canvas whatever its
// size.
void buildBackground(Transform& root) {
  auto* clip = GameObject::Create("MenuClip")->AddComponent<VideoClipPlayer>();
  clip->width = 320;
  clip->height = 180;
  clip->painter = MenuClipPainter();
  GameObject* screen = widget("MenuVideo", root, {});
  screen->GetComponent<ui::RectTransform>()->stretch();
  auto* raw = screen->AddComponent<ui::RawImage>();
  auto* video = GameObject::Create("VideoPlayer")->AddComponent<VideoPlayer>();
  video->vd = clip;
  video->rw = raw;
}

// The balance at the top left: a coin and "$" with the number.
ui::Text* buildCash(Transform& root) {
  // Positions run from the card's left edge: the coin takes 14 to 54 and the number starts at 64,
  // ending at 244 inside the 250-wide box.
  GameObject* box = Card("CashBox", root, {{0, 1}, {250, 64}, {24, -24}}, palette::kCard, palette::kGold);
  image("CoinIcon", box->transform(), {{0, 0.5f}, {40, 40}, {14, 0}}, palette::kGold, "circle")->raycastTarget = false;
  text("CoinMark", box->transform(), {{0, 0.5f}, {40, 40}, {14, 0}}, "$", {.fontSize = 26, .color = palette::kInk, .bold = true});
  return text("MainMenuCashText", box->transform(), {{0, 0.5f}, {180, 50}, {64, 0}}, "$0",
              {.fontSize = 32, .color = Color::white(), .alignment = ui::TextAnchor::MiddleLeft, .bold = true});
}

// Everything hangs on one container, so the main panel can be handled as a unit and other builders
// can attach to it. Handler methods are named by strings, so renaming one in MainMenuHandler means
// changing its string here too.
GameObject* buildMainPanel(Transform& root, MainMenuHandler* menu) {
  GameObject* main = widget("MainMenuPannel", root, {{0.5f, 0.5f}, {1280, 720}, {}});
  Transform& t = main->transform();
  ui::Image* shade = image("TitleShade", t, {{0.5f, 1}, {1280, 230}, {0, -80}}, Color{0, 0, 0, 0.35f}, "white");
  shade->raycastTarget = false;
  text("Title", t, {{0.5f, 1}, {1200, 110}, {0, -96}}, "GAS STATION", heading(92));
  text("Subtitle", t, {{0.5f, 1}, {1200, 44}, {0, -206}}, "RUN YOUR OWN ROADSIDE STATION",
       {.fontSize = 28, .color = Color::white(), .bold = true});

  MenuButton("PlayButton", t, {{0.5f, 0.5f}, {340, 104}, {0, -40}}, palette::kGreen, "PLAY", menu, "OnPlayClick", 50);

  const struct {
    const char* name;
    const char* label;
    const char* method;
    Color face;
  } row[] = {
      {"SettingsButton", "SETTINGS", "OnSettingClick", palette::kBlue},
      {"ShopButton", "SHOP", "Shop_Btn_Click", palette::kOrange},
      {"DailyRewardButton", "DAILY REWARD", "DailyRewardButtonClick", palette::kOrange},
      {"RateUsButton", "RATE US", "RateUsButtonClick", palette::kBlue},
      {"MoreGamesButton", "MORE GAMES", "MoreGamesButtonClick", palette::kBlue},
      {"QuitButton", "QUIT", "OnQuitClick", palette::kRed},
  };
  const float width = 190, gap = 14;
  // Centre of the first button in a row centred on the screen: six buttons and five gaps take 6 *
  // 190 + 5 * 14 = 1210, so x starts at -605 + 95 = -510 and steps by 204 up to 510. The 6 and 5
  // are written out, so they must change with the number of entries in the row table.
  float x = -(6 * width + 5 * gap) / 2 + width / 2;
  for (const auto& b : row) {
    MenuButton(b.name, t, {{0.5f, 0}, {width, 70}, {x, 70}}, b.face, b.label, menu, b.method, 22);
    x += width + gap;
  }
  // The daily reward timer's claim button, and the way back to the calendar.
  buildDailyRewardTimer(MenuButton("DailyRewardTimerButton", t, {{1, 1}, {250, 64}, {-24, -24}}, palette::kGreen,
                                   "DAILY TIMER", nullptr, {}, 24));
  // Sits 12 units below the timer button: 24 + 64 + 12 = 100. With no target or method given, the
  // click goes to the lambda, which plays the click sound itself before opening the calendar.
  OnClick(MenuButton("CalendarButton", t, {{1, 1}, {250, 64}, {-24, -100}}, palette::kOrange, "CALENDAR", nullptr, {},
                     24),
          [] {
            Sfx::Play(&AudioClipsSource::GenericButtonClip);
            OpenDailyCalendar();
          });
  return main;
}

// A toggle row: label, a button with its on and off captions.
ui::Button* toggleRow(Transform& card, const std::string& name, const char* label, float y, MainMenuHandler* menu,
                      const char* method, GameObject*& onText, GameObject*& offText) {
  // The label hangs from the card's left edge and the button from its right edge, both at the same
  // y.
  text(name + "Label", card, {{0, 1}, {300, 60}, {60, y}}, label,
       {.fontSize = 30, .color = Color::white(), .alignment = ui::TextAnchor::MiddleLeft, .bold = true});
  // The face is white so that the colour painted into the on and off sprites shows unchanged. The
  // built-in label is empty because two separate captions take its place.
  ui::Button* b = MenuButton(name + "Button", card, {{1, 1}, {180, 60}, {-60, y}}, Color::white(), "", menu, method);
  // Both captions fill the same spot on the button, so only one may be active at a time. ON is the
  // one showing at first. Their objects go back to the caller through the two reference
  // parameters.
  onText = &text(name + "OnText", b->transform(), {{0.5f, 0.5f}, {180, 60}, {}}, "ON",
                 {.fontSize = 28, .color = Color::white(), .bold = true})->gameObject();
  offText = &text(name + "OffText", b->transform(), {{0.5f, 0.5f}, {180, 60}, {}}, "OFF",
                  {.fontSize = 28, .color = Color::white(), .bold = true})->gameObject();
  offText->SetActive(false);
  return b;
}

// Returns the dimmed backdrop rather than the card, so hiding it hides the whole panel. The rows
// lie 80 units apart, at -110, -190, -270, -350 and -430; the graphics row takes -350, although
// the code builds it after the row at -430.
GameObject* buildSettings(Transform& root, MainMenuHandler* menu) {
  GameObject* panel = ModalPanel("SettingPannel", root);
  GameObject* card = Card("SettingsCard", panel->transform(), {{0.5f, 0.5f}, {820, 600}, {0, -40}}, palette::kCard);
  Transform& c = card->transform();
  text("SettingsTitle", c, {{0.5f, 1}, {700, 70}, {0, -20}}, "SETTINGS", heading(48));

  text("SensitivityLabel", c, {{0, 1}, {300, 60}, {60, -110}}, "SENSITIVITY",
       {.fontSize = 30, .color = Color::white(), .alignment = ui::TextAnchor::MiddleLeft, .bold = true});
  // The 22-high track is centred in its 60-high row: (60 - 22) / 2 = 19 below -110 gives -129. Its
  // right edge at -170 leaves 20 units before the 90-wide value text, which ends at -60.
  menu->slider = MenuSlider("SensitivitySlider", c, {{1, 1}, {300, 22}, {-170, -129}}, kSliderMin, kSliderMax);
  menu->slidertext = text("SensitivityValue", c, {{1, 1}, {90, 60}, {-60, -110}}, "2",
                          {.fontSize = 30, .color = palette::kGold, .alignment = ui::TextAnchor::MiddleRight, .bold = true});

  // The same two variables serve all three rows, so each pair must be copied into the handler
  // before the next toggleRow call overwrites it.
  GameObject *on = nullptr, *off = nullptr;
  menu->MusicButton = toggleRow(c, "Music", "MUSIC", -190, menu, "MusicEnable", on, off);
  menu->MusicOnText = on;
  menu->MusicOffText = off;
  menu->EffectsButton = toggleRow(c, "Effects", "EFFECTS", -270, menu, "EffectsEnable", on, off);
  menu->EffectOnText = on;
  menu->EffectOffText = off;
  menu->InterstitialsButton = toggleRow(c, "Interstitials", "INTERSTITIAL ADS", -430, menu, "InterstitialAdsToggle", on, off);
  menu->InterstitialsOnText = on;
  menu->InterstitialsOffText = off;
  // Size 180x60 with radius 18 matches the outline MenuButton gives these buttons, so swapping
  // sprites changes the colour but not the shape.
  menu->MusicButtonEnable = menu->EffectButtonEnable = TintedRoundedFor({180, 60}, 18, palette::kGreen);
  menu->MusicButtonDisable = menu->EffectButtonDisable = TintedRoundedFor({180, 60}, 18, palette::kGrey);
  // The three toggles begin with the green sprite, in step with the ON caption toggleRow leaves
  // visible.
  for (ui::Button* b : {menu->MusicButton.get(), menu->EffectsButton.get(), menu->InterstitialsButton.get()})
    b->GetComponent<ui::Image>()->sprite = menu->MusicButtonEnable;

  text("QualityLabel", c, {{0, 1}, {300, 60}, {60, -350}}, "GRAPHICS",
       {.fontSize = 30, .color = Color::white(), .alignment = ui::TextAnchor::MiddleLeft, .bold = true});
  const char* names[] = {"LowQuality", "HighQuality", "UltraQuality"};
  const char* labels[] = {"LOW", "HIGH", "ULTRA"};
  const char* marks[] = {"LowSelected", "HighSelected", "UltraSelected"};
  // These four arrays run in parallel, and their index is also the number passed to QualitySelect:
  // 0 low, 1 high, 2 ultra. Reordering one means reordering them all.
  Handle<GameObject>* markFields[] = {&menu->lowselected, &menu->Highselected, &menu->ultraselected};
  // The click lambdas keep this handle rather than the raw pointer and test it before use, so a
  // click does nothing once the handle is empty.
  Handle<MainMenuHandler> h(menu);
  for (int q = 0; q < 3; ++q) {
    // Laid out from the right edge: the offsets are -350, -205 and -60, which leaves 15 units
    // between buttons 130 wide.
    Place at{{1, 1}, {130, 60}, {-60 - (2 - q) * 145.0f, -350}};
    // The mark is a gold frame behind the button, so it shows around the chosen one.
    ui::Image* mark = image(marks[q], c, {at.anchor, {at.size.x + 14, at.size.y + 14}, {at.offset.x + 7, at.offset.y + 7}},
                            palette::kGold);
    // The frame is 14 units larger than the button both ways. Since it hangs from the top right
    // corner, the extra 7 in each offset centres it, leaving a 7-unit border all round.
    mark->sprite = RoundedFor({at.size.x + 14, at.size.y + 14}, 22);
    mark->raycastTarget = false;
    // All three marks start hidden, so none shows as chosen until one is activated through the
    // handler's fields.
    mark->gameObject().SetActive(false);
    *markFields[q] = &mark->gameObject();
    ui::Button* b = MenuButton(names[q], c, at, palette::kBlue, labels[q], nullptr, {}, 24);
    OnClick(b, [h, q] {
      if (h) h->QualitySelect(q);
    });
  }
  MenuButton("AdChoicesButton", c, {{1, 0}, {230, 64}, {-40, 34}}, palette::kGrey, "AD CHOICES", menu, "AdChoicesClick",
             22);
  // The settings, quit, daily-reward and offer panels each set cancel on a single button, the one
  // that backs out.
  MenuButton("SettingsBackButton", c, {{0.5f, 0}, {240, 70}, {0, 34}}, palette::kOrange, "BACK", menu,
             "OnSettingBackClick", 28)->cancel = true;
  panel->SetActive(false);
  return panel;
}

// The maker's other games, one icon at a time; store links are scene data of the release.
void buildCrossPromotion(Transform& root) {
  // One button serves all the games: its Image is given to the handler as iconImage, and the games
  // are entries in the handler's list.
  GameObject* box = Card("CrossPromo", root, {{0, 0.5f}, {150, 190}, {30, -10}}, palette::kCard, palette::kGold);
  Transform& b = box->transform();
  text("CrossPromoTitle", b, {{0.5f, 1}, {140, 34}, {0, -8}}, "MORE GAMES", {.fontSize = 18, .color = palette::kGold, .bold = true});
  ui::Button* icon = MenuButton("CrossPromoButton", b, {{0.5f, 0.5f}, {116, 116}, {0, -14}}, Color::white(), "", nullptr, {});
  auto* promo = GameObject::Create("CrossPromotionHandler")->AddComponent<CrossPromotionHandler>();
  // The handler is created after the button, which is why the button was made without a target and
  // the listener is added here.
  icon->onClick.AddListener(promo, "CrossPromo");
  promo->iconImage = icon->GetComponent<ui::Image>();
  const struct {
    const char* name;
    const char* slug;
    Color colour;
  } games[] = {
      {"Truck Stop Diner", "truck-stop-diner", {0.85f, 0.35f, 0.2f, 1}},
      {"Harbour Crane", "harbour-crane", {0.2f, 0.55f, 0.8f, 1}},
      {"Snow Plough Run", "snow-plough-run", {0.45f, 0.75f, 0.4f, 1}},
  };
  // Each slug yields three links to the same page, one plain and two with a different store query.
  // The icon is a plain rounded square in the game's colour, made at the button's own size.
  for (const auto& g : games) {
    std::string page = std::string("https://example.com/games/") + g.slug;
    promo->CrossPromoData.push_back({g.name, TintedRoundedFor({116, 116}, 24, g.colour), page + "?store=alternative",
                                     page, page + "?store=ios"});
  }
}

// Covers the menu while the computer has no network; its button carries on offline.
ObjectTemplate noConnectionPanel(ConnectivityCheck* check) {
  // Builds nothing yet: the result pairs a name with a function that makes the panel each time it
  // is run. That may be long after this call, so the function holds a handle to the
  // ConnectivityCheck and not the bare pointer.
  Handle<ConnectivityCheck> owner(check);
  return {"NoConnectionPannel", [owner] {
            // The panel gets a canvas of its own instead of a place under the menu's, and the
            // function returns that canvas's object, so removing it takes the whole panel away.
            ui::Canvas* c = scenes::canvas("NoConnectionPannel", 27000);
            Transform& r = c->transform();
            ui::Image* shade = image("NoConnectionShade", r, {{0.5f, 0.5f}, {1280, 720}, {}}, Color{0, 0, 0, 0.8f}, "white");
            GameObject* card = Card("NoConnectionCard", shade->transform(), {{0.5f, 0.5f}, {720, 320}, {}}, palette::kCard);
            Transform& k = card->transform();
            text("NoConnectionTitle", k, {{0.5f, 1}, {640, 70}, {0, -30}}, "NO INTERNET CONNECTION", heading(42));
            text("NoConnectionLine", k, {{0.5f, 1}, {640, 80}, {0, -110}},
                 "Videos for rewards and the daily timer need a connection. This goes away when you are back online.",
                 body(24));
            ui::Button* b = MenuButton("PlayOfflineButton", k, {{0.5f, 0}, {300, 76}, {0, 36}}, palette::kGrey, "PLAY OFFLINE",
                                       nullptr, {}, 26);
            // The handle is copied again into the click, which can come long after the building
            // function has returned, and is tested before the call.
            OnClick(b, [owner] {
              if (owner) owner->PlayOffline();
            });
            return &c->gameObject();
          }};
}

// Both answers go to the handler by name, and the question itself changes nothing. As in the
// settings, the backdrop is returned so that it and the card are hidden together.
GameObject* buildQuit(Transform& root, MainMenuHandler* menu) {
  GameObject* panel = ModalPanel("QuitPannel", root);
  // The upper half: the big banner shows below it.
  GameObject* card = Card("QuitCard", panel->transform(), {{0.5f, 1}, {720, 300}, {0, -70}}, palette::kCard);
  Transform& c = card->transform();
  text("QuitTitle", c, {{0.5f, 1}, {640, 70}, {0, -24}}, "QUIT GAME?", heading(48));
  text("QuitQuestion", c, {{0.5f, 1}, {640, 60}, {0, -100}}, "Do you really want to leave the station?", body(28));
  // Buttons 220 wide centred at -130 and 130 leave a 40-unit gap in the middle.
  MenuButton("QuitYesButton", c, {{0.5f, 0}, {220, 76}, {-130, 36}}, palette::kRed, "YES", menu, "OnQuitYes", 30);
  MenuButton("QuitNoButton", c, {{0.5f, 0}, {220, 76}, {130, 36}}, palette::kGreen, "NO", menu, "OnQuitNo", 30)
      ->cancel = true;
  panel->SetActive(false);
  return panel;
}

// Built like the quit panel, with the card hung from the top edge. It only asks: the two buttons
// pass the answer to DailyRewardYes or DailyRewardNo.
GameObject* buildDailyReward(Transform& root, MainMenuHandler* menu) {
  GameObject* panel = ModalPanel("DailyRewardPannel", root);
  GameObject* card = Card("DailyRewardCard", panel->transform(), {{0.5f, 1}, {720, 320}, {0, -70}}, palette::kCard);
  Transform& c = card->transform();
  text("DailyRewardTitle", c, {{0.5f, 1}, {640, 70}, {0, -24}}, "DAILY REWARD", heading(48));
  // The 100 coins are plain text here and again in CoinOfferText, so a change to the amount has to
  // be made in both captions.
  text("DailyRewardOffer", c, {{0.5f, 1}, {640, 60}, {0, -100}}, "Watch a short video and get 100 coins!", body(28));
  MenuButton("DailyRewardYesButton", c, {{0.5f, 0}, {260, 76}, {-145, 36}}, palette::kGreen, "WATCH VIDEO", menu,
             "DailyRewardYes", 28);
  MenuButton("DailyRewardNoButton", c, {{0.5f, 0}, {260, 76}, {145, 36}}, palette::kGrey, "NO THANKS", menu,
             "DailyRewardNo", 28)->cancel = true;
  panel->SetActive(false);
  return panel;
}

// The offer panel the menu opens on; it scales up from nothing.
GameObject* buildOffer(Transform& root, MainMenuHandler* menu) {
  // The card holds a smaller card for the coin offer, whose button calls CoinOfferClick, while the
  // rest of the panel only greets the player and closes.
  GameObject* panel = ModalPanel("ShopPannel", root);
  GameObject* card = Card("ShopCard", panel->transform(), {{0.5f, 0.5f}, {760, 460}, {0, -20}}, palette::kCard);
  Transform& c = card->transform();
  text("ShopTitle", c, {{0.5f, 1}, {680, 70}, {0, -24}}, "WELCOME, BOSS!", heading(50));
  text("ShopLine1", c, {{0.5f, 1}, {680, 44}, {0, -104}}, "Cars are waiting at the pump and the shop is ready.",
       body(26));
  text("ShopLine2", c, {{0.5f, 1}, {680, 44}, {0, -148}}, "Fill tanks, serve customers, grow your station.", body(26));
  // The daily reward's offer, with the button that leads to the video which pays it.
  GameObject* coins = Card("CoinOffer", c, {{0.5f, 0.5f}, {660, 96}, {0, -30}}, Color{0.16f, 0.22f, 0.32f, 1},
                           palette::kGold);
  image("CoinOfferIcon", coins->transform(), {{0, 0.5f}, {56, 56}, {20, 0}}, palette::kGold, "circle")->raycastTarget = false;
  text("CoinOfferText", coins->transform(), {{0, 0.5f}, {420, 60}, {90, 0}}, "DAILY REWARD: 100 FREE COINS",
       {.fontSize = 24, .color = Color::white(), .alignment = ui::TextAnchor::MiddleLeft, .bold = true});
  MenuButton("CoinOfferButton", coins->transform(), {{1, 0.5f}, {120, 64}, {-16, 0}}, palette::kOrange, "GET", menu,
             "CoinOfferClick", 26);
  // CONTINUE and the X in the corner call the same method, so both ways of closing behave alike.
  MenuButton("ShopContinueButton", c, {{0.5f, 0}, {300, 80}, {0, 36}}, palette::kGreen, "CONTINUE", menu,
             "Shop_Btn_Back", 32);
  MenuButton("ShopCloseButton", c, {{1, 1}, {64, 64}, {-16, -16}}, palette::kRed, "X", menu, "Shop_Btn_Back", 30)
      ->cancel = true;
  // Unlike the other panels this one stays active and is hidden by its zero scale, so it can grow
  // into view without being switched on first.
  panel->transform().setLocalScale(Vec3::zero());
  return panel;
}

}  // namespace

// The order of the steps matters: the handler exists before the builders that take it, and later
// canvas children draw over earlier ones.
void buildMainMenuScene() {
  auto* clips = GameObject::Create("AudioClipsSource")->AddComponent<AudioClipsSource>();
  clips->UseLibraryClips();

  ui::Canvas* canvas = scenes::canvas("MainMenuCanvas");
  Transform& root = canvas->transform();
  auto* menu = GameObject::Create("MainMenuHandler")->AddComponent<MainMenuHandler>();

  buildBackground(root);
  menu->MainMenuCashText = buildCash(root);
  menu->MainMenuPannel = buildMainPanel(root, menu);
  // Under every panel that opens over the menu.
  buildCrossPromotion(root);
  menu->SettingPannel = buildSettings(root, menu);
  buildComfortSettings(root);
  // Needs the main panel's transform, so it must come after MainMenuPannel has been assigned.
  buildSaveSlots(root, menu->MainMenuPannel->transform());
  menu->QuitPannel = buildQuit(root, menu);
  menu->DailyRewardPannel = buildDailyReward(root, menu);
  menu->ShopPannel = buildOffer(root, menu);
  menu->MoreAppAndriod = "https://example.com/games";

  auto* connectivity = GameObject::Create("ConnectivityCheck")->AddComponent<ConnectivityCheck>();
  // The template keeps a handle to the component it is stored in, so the component has to be
  // created first.
  connectivity->connectionpannel = noConnectionPanel(connectivity);

  buildDailyCalendar();

  GameObject::Create("ScreenResolutionHandler")->AddComponent<ScreenResolutionHandler>();
}

}  // namespace scenes::frontend
