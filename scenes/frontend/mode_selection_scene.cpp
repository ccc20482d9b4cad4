// The mode selection scene: a day card and a night card, the night one locked behind the
// video button until two rewarded videos were watched, and Back and Next.
#include "engine/core/engine.h"
#include "game/frontend/sound/audio_clips_source.h"
#include "game/frontend/mode_selection_handler.h"
#include "game/frontend/screen_resolution_handler.h"
#include "scenes/frontend/front_art.h"
#include "scenes/frontend/front_widgets.h"
#include "scenes/frontend/frontend_scenes.h"

namespace scenes::frontend {

using namespace engine;

namespace {

// Both cards, their label strips and the lock take their size from this, so a change here keeps
// the lock covering the whole night card.
constexpr Vec2 kCardSize{480, 270};

// The highlight (behind the card, so it frames it) and the card's button.
void modeCard(Transform& root, ModeSelectionHandler* modes, int index, const char* name, const char* label,
                     TimeOfDay picture, float x) {
  // With 34 added each way the frame is 514 by 304, and as it shares the card's centre, 17 units
  // of gold show on every side.
  Vec2 frame{kCardSize.x + 34, kCardSize.y + 34};
  ui::Image* highlight = image(std::string(name) + "Selected", root, {{0.5f, 0.5f}, frame, {x, 10}}, palette::kGold);
  highlight->sprite = RoundedFor(frame, 30);
  highlight->raycastTarget = false;
  // Card 0 starts framed and the other frame starts hidden.
  highlight->gameObject().SetActive(index == 0);
  // The list fills in call order, so cards must be added in index order for entry 1 to be the
  // frame of the card whose click reports 1.
  modes->SelectedImages.push_back(&highlight->gameObject());

  ui::Button* card = button(std::string(name) + "Mode", root, {{0.5f, 0.5f}, kCardSize, {x, 10}}, Color::white(), "");
  card->GetComponent<ui::Image>()->sprite = StationPicture(picture);
  // The click keeps a handle and tests it, so a click after the handler is gone does nothing.
  Handle<ModeSelectionHandler> h(modes);
  OnClick(card, [h, index] {
    if (h) h->ModeSelection(index);
  });
  ui::Image* strip = image(std::string(name) + "Strip", card->transform(), {{0.5f, 0}, {kCardSize.x, 64}, {}},
                           Color{0, 0, 0, 0.55f}, "white");
  // The strip lies over the card's bottom edge and must not take the touches meant for the card.
  strip->raycastTarget = false;
  text(std::string(name) + "Label", card->transform(), {{0.5f, 0}, {kCardSize.x, 64}, {}}, label,
       {.fontSize = 38, .color = Color::white(), .bold = true});
}

}  // namespace

// The handler comes before the cards and buttons because they register with it or bind to it. The
// lock comes after the night card so that it ends up on top.
void buildModeSelectionScene() {
  auto* clips = GameObject::Create("AudioClipsSource")->AddComponent<AudioClipsSource>();
  clips->UseLibraryClips();

  ui::Canvas* canvas = scenes::canvas("ModeSelectionCanvas");
  Transform& root = canvas->transform();
  // The tint takes the picture to a bit under half brightness, so the cards stand out from it.
  FullScreenImage("Backdrop", root, StationPicture(TimeOfDay::Sunset), Color{0.45f, 0.45f, 0.5f, 1})->raycastTarget =
      false;
  auto* modes = GameObject::Create("ModeSelectionHandler")->AddComponent<ModeSelectionHandler>();

  text("Title", root, {{0.5f, 1}, {1000, 80}, {0, -70}}, "SELECT MODE",
       {.fontSize = 60, .color = palette::kGold, .bold = true});
  // The centres at -270 and 270 leave 60 units between the cards and 26 between their frames.
  modeCard(root, modes, 0, "Day", "DAY", TimeOfDay::Day, -270);
  modeCard(root, modes, 1, "Night", "NIGHT", TimeOfDay::Night, 270);

  // The lock lies over the night card and takes its touches until it is gone.
  ui::Button* lock = button("VideoButton", root, {{0.5f, 0.5f}, kCardSize, {270, 10}}, Color{0.03f, 0.04f, 0.08f, 0.78f},
                            "", modes, "watchVideo");
  // The lock's place, {270, 10}, repeats the night card's; move one and the other must follow.
  lock->GetComponent<ui::Image>()->sprite = RoundedFor(kCardSize, 12);
  Transform& l = lock->transform();
  image("LockBody", l, {{0.5f, 0.5f}, {70, 56}, {0, 44}}, palette::kGold)->raycastTarget = false;
  image("LockShackle", l, {{0.5f, 0.5f}, {56, 56}, {0, 84}}, palette::kGold, "ring")->raycastTarget = false;
  GameObject* play = Card("VideoBadge", l, {{0.5f, 0.5f}, {420, 70}, {0, -56}}, palette::kGreen, palette::kGold);
  play->GetComponent<ui::Image>()->raycastTarget = false;
  // The badge is two images, the card and its face, and both must let touches through to the lock.
  // The face is looked up by name without a check, so renaming the badge means renaming it here
  // too.
  play->transform().Find("VideoBadgeFace")->gameObject().GetComponent<ui::Image>()->raycastTarget = false;
  modes->videoText = text("videoText", play->transform(), {{0.5f, 0.5f}, {412, 64}, {}}, "WATCH 2 VIDEOS TO UNLOCK",
                          {.fontSize = 24, .color = Color::white(), .bold = true});
  // The shackle, body and badge are children of this object, so switching it off clears the whole
  // lock at once.
  modes->videoBtn = &lock->gameObject();

  MenuButton("BackButton", root, {{0, 0}, {240, 84}, {60, 50}}, palette::kOrange, "BACK", modes, "WeatherBack", 34)
      ->cancel = true;
  MenuButton("NextButton", root, {{1, 0}, {240, 84}, {-60, 50}}, palette::kGreen, "NEXT", modes, "Next", 34);

  GameObject::Create("ScreenResolutionHandler")->AddComponent<ScreenResolutionHandler>();
}

}  // namespace scenes::frontend
