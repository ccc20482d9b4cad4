// The desktop settings screen: one row per setting on the left, the keys on the right.
#include "scenes/frontend/comfort_panel.h"

#include <string>

#include "engine/core/assert.h"
#include "game/frontend/comfort_settings.h"
#include "scenes/frontend/front_widgets.h"

namespace scenes::frontend {

using namespace engine;

namespace {

// Builds the settings window once, leaves it hidden, and hands its widgets to a ComfortSettings
// component on the panel. Rows hang from the card's top left corner at heights given by rowY,
// settings in one column and keys in another. Buttons reach the component by method name, while
// the sliders and value texts are stored in its fields. The root must already hold an object named
// SettingsCard, because the button that opens the window is placed there.
const TextStyle kLabel{.fontSize = 22, .color = Color::white(), .alignment = ui::TextAnchor::MiddleLeft, .bold = true};
// Rows start 68 units apart, so a height of 54 leaves a gap of 14.
constexpr float kRowHeight = 54;

// Offsets go down from the card's top edge, hence the minus. Row 7, the last in use, starts at
// -576 and ends at -630, inside the card's 660.
float rowY(int row) { return -100.0f - 68.0f * static_cast<float>(row); }

// Searches depth first, testing each child before its own children, and returns the first match or
// null. The starting transform itself is not tested.
GameObject* findIn(Transform& t, std::string_view name) {
  for (Transform* c : t.children()) {
    if (c->gameObject().name() == name) return &c->gameObject();
    if (GameObject* g = findIn(*c, name)) return g;
  }
  return nullptr;
}

// A button whose label the settings rewrite ("ON", "W", ...).
ui::Text* valueButton(const std::string& name, Transform& card, Place at, ComfortSettings* s, const char* method) {
  ui::Button* b = MenuButton(name, card, at, palette::kBlue, "-", s, method, 20);
  // The label has to exist under this name, as the result is used straight away.
  return findIn(b->transform(), name + "Label")->GetComponent<ui::Text>();
}

}  // namespace

void buildComfortSettings(Transform& root) {
  GameObject* panel = ModalPanel("ComfortPannel", root);
  GameObject* card = Card("ComfortCard", panel->transform(), {{0.5f, 0.5f}, {1200, 660}, {0, -20}}, palette::kCard);
  Transform& c = card->transform();
  auto* s = panel->AddComponent<ComfortSettings>();
  s->ComfortPannel = panel;
  text("ComfortTitle", c, {{0.5f, 1}, {700, 60}, {0, -18}}, "MORE SETTINGS",
       {.fontSize = 40, .color = palette::kGold, .bold = true});

  auto label = [&](const char* name, const char* words, int row) {
    text(name, c, {{0, 1}, {220, kRowHeight}, {30, rowY(row)}}, words, kLabel);
  };
  auto slider = [&](const char* name, int row, float min, float max, float width) {
    // Centres the 22-high slider in its row: (54 - 22) / 2 is 16.
    return MenuSlider(name, c, {{0, 1}, {width, 22}, {260, rowY(row) - 16}}, min, max);
  };
  label("UiScaleLabel", "UI SCALE", 0);
  s->UiScaleSlider = slider("UiScaleSlider", 0, ComfortSettings::kMinUiScale, ComfortSettings::kMaxUiScale, 170);
  // This row holds three widgets side by side: the slider from 260 to 430, this text from 445 to
  // 615 and the AUTO button from 620 to 704, short of the key column at 760.
  s->UiScaleText = text("UiScaleValue", c, {{0, 1}, {170, kRowHeight}, {445, rowY(0)}}, "AUTO",
                        {.fontSize = 17, .color = palette::kGold, .alignment = ui::TextAnchor::MiddleLeft, .bold = true});
  MenuButton("UiScaleAutoButton", c, {{0, 1}, {84, kRowHeight}, {620, rowY(0)}}, palette::kGrey, "AUTO", s,
             "UiScaleAuto", 18);
  label("ColourVisionLabel", "COLOUR VISION", 1);
  s->ColourVisionText = valueButton("ColourVisionButton", c, {{0, 1}, {200, kRowHeight}, {260, rowY(1)}}, s,
                                    "ToggleColourVision");
  label("MusicVolumeLabel", "MUSIC VOLUME", 2);
  s->MusicSlider = slider("MusicVolumeSlider", 2, 0, 1, 300);
  label("EffectsVolumeLabel", "EFFECTS VOLUME", 3);
  s->EffectsSlider = slider("EffectsVolumeSlider", 3, 0, 1, 300);
  label("InvertLookLabel", "INVERT LOOK", 4);
  s->InvertLookText = valueButton("InvertLookButton", c, {{0, 1}, {200, kRowHeight}, {260, rowY(4)}}, s,
                                  "ToggleInvertLook");
  label("DisplayLabel", "DISPLAY", 5);
  s->FullscreenText = valueButton("FullscreenButton", c, {{0, 1}, {200, kRowHeight}, {260, rowY(5)}}, s,
                                  "ToggleFullscreen");
  label("MinimapLabel", "MINIMAP", 6);
  s->MinimapText = valueButton("MinimapButton", c, {{0, 1}, {240, kRowHeight}, {260, rowY(6)}}, s,
                               "ToggleMinimapTurns");

  // The keys, one row each, and their reset.
  text("KeysTitle", c, {{0, 1}, {400, 40}, {760, -60}}, "PRESS, THEN THE NEW KEY OR BUTTON",
       {.fontSize = 18, .color = palette::kGold, .alignment = ui::TextAnchor::MiddleLeft, .bold = true});
  // The name goes into the object names, the words are shown, and the method must be one that
  // ComfortSettings offers by name.
  const struct {
    const char* name;
    const char* words;
    const char* method;
  } keys[] = {{"Forward", "WALK FORWARD", "RebindForward"}, {"Back", "WALK BACK", "RebindBack"},
              {"Left", "WALK LEFT", "RebindLeft"},          {"Right", "WALK RIGHT", "RebindRight"},
              {"Action", "ACTION", "RebindAction"},         {"Pause", "PAUSE", "RebindPause"}};
  // The index is both the row and the slot in KeyTexts, so reordering the table also changes which
  // slot belongs to which key. The count must match the table's length.
  for (int i = 0; i < 6; ++i) {
    text(std::string("Key") + keys[i].name + "Label", c, {{0, 1}, {200, kRowHeight}, {760, rowY(i)}}, keys[i].words,
         kLabel);
    s->KeyTexts[static_cast<size_t>(i)] = valueButton(std::string("Key") + keys[i].name + "Button", c,
                                                      {{0, 1}, {170, kRowHeight}, {980, rowY(i)}}, s, keys[i].method);
  }
  // The gamepad's buttons for the action and pause; its left stick walks.
  text("PadActionLabel", c, {{0, 1}, {200, kRowHeight}, {760, rowY(6)}}, "PAD ACTION", kLabel);
  s->PadActionText = valueButton("PadActionButton", c, {{0, 1}, {170, kRowHeight}, {980, rowY(6)}}, s,
                                 "RebindPadAction");
  text("PadPauseLabel", c, {{0, 1}, {200, kRowHeight}, {760, rowY(7)}}, "PAD PAUSE", kLabel);
  s->PadPauseText = valueButton("PadPauseButton", c, {{0, 1}, {170, kRowHeight}, {980, rowY(7)}}, s,
                                "RebindPadPause");
  MenuButton("ResetKeysButton", c, {{0, 1}, {430, kRowHeight}, {30, rowY(7)}}, palette::kGrey,
             "RESET KEYS AND BUTTONS", s, "ResetKeys", 20);
  // Spans 480 to 720 across the card, between the reset button, which ends at 460, and the key
  // labels.
  MenuButton("ComfortBackButton", c, {{0.5f, 0}, {240, 64}, {0, 24}}, palette::kOrange, "BACK", s, "CloseComfort", 26)
      ->cancel = true;
  panel->SetActive(false);

  // Opened from the settings card.
  GameObject* settings = findIn(root, "SettingsCard");
  GS_ASSERT(settings != nullptr, "the desktop settings open from the settings card");
  MenuButton("MoreSettingsButton", settings->transform(), {{0, 0}, {230, 64}, {40, 34}}, palette::kBlue,
             "MORE SETTINGS", s, "OpenComfort", 20);
  // Called on the class while the menu is being built, so it does not depend on the window ever
  // being opened.
  ComfortSettings::ApplySaved();
}

}  // namespace scenes::frontend
