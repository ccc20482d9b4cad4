// Slot cards, the delete confirmation, and the requests behind PLAY, NEW GAME and DELETE.
#include "game/frontend/save_slot_screen.h"

#include <algorithm>

#include "engine/core/printable.h"
#include "engine/store/prefs.h"
#include "engine/store/slot_switch.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/core/colour_vision.h"
#include "game/core/pref_constaint.h"
#include "game/frontend/comfort_settings.h"
#include "game/frontend/loading_screen.h"
#include "game/frontend/main_menu_handler.h"
#include "game/frontend/sound/audio_clips_source.h"
#include "game/frontend/sound/sound_manager.h"
#include "game/ads/ad_settings.h"
#include "kits/ad_sdk/consent.h"

// Draws one card per save slot from the summaries held by the installed SlotSwitch and turns
// button presses into open and delete requests to it. OpenSlots asks for fresh summaries and draws
// what is already known; Update then compares the refresh count with shown_ and redraws when they
// differ. Nothing is switched here directly: each request carries a scene name and a callback that
// writes preferences into the store. Deleting takes two steps, with deleting_ holding the slot
// between AskDelete and ConfirmDelete.
GS_METHODS(SaveSlotScreen, {"OpenSlots", &SaveSlotScreen::OpenSlots}, {"CloseSlots", &SaveSlotScreen::CloseSlots},
           {"ConfirmDelete", &SaveSlotScreen::ConfirmDelete}, {"CancelDelete", &SaveSlotScreen::CancelDelete})

namespace {

void click() { Sfx::Play(&AudioClipsSource::GenericButtonClip); }

// An empty handle is skipped, so a scene may leave out a button or panel without breaking the
// screen.
void show(const engine::Handle<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The order matters: StatusLine reads the level from ints[0] and the coins from ints[1], so a key
// added here belongs after these two.
const std::vector<std::string>& summaryKeys() {
  static const std::vector<std::string> keys = {std::string(PrefConstaint::Level),
                                                std::string(PrefConstaint::Total_Coins)};
  return keys;
}

// Each value goes back through the setter of its own type, so an int setting does not turn into
// text on its way to another slot. An empty list writes nothing.
void writeAll(const std::vector<std::pair<std::string, engine::PrefValue>>& values) {
  for (const auto& [key, v] : values) switch (v.type) {
      case engine::PrefType::Int: engine::Prefs::SetInt(key, v.i); break;
      case engine::PrefType::Float: engine::Prefs::SetFloat(key, v.f); break;
      case engine::PrefType::Text: engine::Prefs::SetString(key, v.s); break;
    }
}

// Run once the slot's store is open: the settings carried over, then on through the
// loading screen as PLAY goes.
std::function<void()> onToTheStation(std::vector<std::pair<std::string, engine::PrefValue>> carried) {
  // The callback owns its list, because it may run after the caller's copy is gone.
  return [carried = std::move(carried)] {
    writeAll(carried);
    // Set inside the callback, not before the request, so the scene name lands in the store of the
    // slot just opened.
    engine::Prefs::SetString(PrefConstaint::NEXT_SCENE_NAME, LoadingScreenName(LoadingScreen::ModeSelectionLoading));
    AdFacade().HideTopBanner();
  };
}

}  // namespace

// The list is built once, on first use, and shared afterwards. A setting missing from it does not
// follow the player into a new game, nor is it written back after a delete.
const std::vector<std::string>& SaveSlotScreen::SettingKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k = {ComfortSettings::kUiScaleKey,
                                  ComfortSettings::kMusicVolumeKey,
                                  ComfortSettings::kEffectsVolumeKey,
                                  ComfortSettings::kInvertLookKey,
                                  ComfortSettings::kFullscreenKey,
                                  ComfortSettings::kMinimapTurnsKey,
                                  ColourVision::kKey,
                                  std::string(PrefConstaint::SliderValue),
                                  std::string(PrefConstaint::QualitySelected),
                                  std::string(SoundManager::kSoundsSettingsKey),
                                  std::string(AdSettings::kInterstitialsOffKey),
                                  ad_sdk::consent::kAnswerKey};
    // Count ends the range and is no action itself; each action before it adds one keyboard key
    // and one pad key.
    for (int a = 0; a < static_cast<int>(kits::KeyAction::Count); ++a) {
      k.push_back(ComfortSettings::KeyPref(static_cast<kits::KeyAction>(a)));
      k.push_back(ComfortSettings::PadPref(static_cast<kits::KeyAction>(a)));
    }
    return k;
  }();
  return keys;
}

// Goes through the stored entries rather than the key list, so a setting never stored is left out
// instead of being copied as a made-up default. Without an installed store the result is empty.
std::vector<std::pair<std::string, engine::PrefValue>> SaveSlotScreen::CurrentSettings() {
  std::vector<std::pair<std::string, engine::PrefValue>> out;
  engine::PrefsStore* store = engine::Prefs::installed();
  if (!store) return out;
  const auto& keys = SettingKeys();
  for (auto& [key, value] : store->entries())
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) out.emplace_back(key, value);
  return out;
}

// The stored level counts from zero, so ints of 2 and 1234 read "LEVEL 3   $1234". A used slot
// with a problem, or with fewer than two ints, reads "UNAVAILABLE", which also keeps the two index
// reads in range.
std::string SaveSlotScreen::StatusLine(const engine::SlotSummary& s) {
  if (!s.used) return "EMPTY";
  if (!s.problem.empty() || s.ints.size() < 2) return "UNAVAILABLE";
  return "LEVEL " + std::to_string(s.ints[0] + 1) + "   $" + std::to_string(s.ints[1]);
}

void SaveSlotScreen::Start() {
  engine::SlotSwitch* slots = engine::SlotSwitch::installed();
  // A run without slot files (a test's store) has nothing to switch.
  show(SlotsButton, slots != nullptr);
  if (slots && SlotsButtonText) SlotsButtonText->text = "SAVE SLOT " + std::to_string(slots->current());
  show(SlotPannel, false);
  show(ConfirmPannel, false);
}

// Works only while the panel is open. The problem line is written every frame, apart from redraw,
// so a new message shows without waiting for the refresh count to move.
void SaveSlotScreen::Update() {
  engine::SlotSwitch* slots = engine::SlotSwitch::installed();
  if (!slots || !SlotPannel || !SlotPannel->activeSelf()) return;
  if (slots->refreshes() != shown_) redraw();
  if (ProblemText) ProblemText->text = engine::printable(slots->problem(), 160);
}

// Needs an installed SlotSwitch, which both callers check first. The count is recorded before
// drawing, so Update stays quiet until the next refresh.
void SaveSlotScreen::redraw() {
  engine::SlotSwitch* slots = engine::SlotSwitch::installed();
  shown_ = slots->refreshes();
  for (int slot = 1; slot <= engine::kSlotCount; ++slot) {
    // Slots count from 1 and rows from 0, so slot 1 fills Rows[0].
    Row& row = Rows[static_cast<size_t>(slot - 1)];
    const engine::SlotSummary& s = slots->summary(slot);
    const bool inPlay = slot == slots->current();
    if (row.Status) row.Status->text = StatusLine(s);
    if (row.Detail)
      row.Detail->text = !s.used ? ""
                         : !s.problem.empty() ? engine::printable(s.problem, 90)
                         : s.lastPlayed.empty() ? "NEVER PLAYED"
                                                : "LAST PLAYED " + engine::printable(s.lastPlayed, 40);
    // A used slot with a problem offers neither PLAY nor NEW GAME, only DELETE; an empty one
    // offers only NEW GAME.
    const bool usable = s.used && s.problem.empty();
    show(row.PlayButton, usable);
    show(row.NewButton, !s.used);
    show(row.DeleteButton, s.used);
    show(row.InPlayMark, inPlay);
    show(row.InPlayText, inPlay);
  }
}

void SaveSlotScreen::OpenSlots() {
  click();
  engine::SlotSwitch* slots = engine::SlotSwitch::installed();
  if (!slots) return;
  slots->requestRefresh(summaryKeys());
  show(SlotPannel, true);
  show(ConfirmPannel, false);
  // Until the refresh arrives, the cards show what was read last.
  redraw();
  // Overwrites the count redraw has just stored with the largest 64-bit value, which a refresh
  // count does not reach in practice, so the next Update draws again whatever the count is.
  shown_ = ~std::uint64_t{0};
}

void SaveSlotScreen::CloseSlots() {
  click();
  show(ConfirmPannel, false);
  show(SlotPannel, false);
}

void SaveSlotScreen::PlaySlot(int slot) {
  click();
  engine::SlotSwitch* slots = engine::SlotSwitch::installed();
  if (!slots) return;
  // The slot in play is already open, so it goes through the menu's own play step; with no live
  // menu the press does nothing.
  if (slot == slots->current()) {
    if (MainMenuHandler* menu = MainMenuHandler::instance.get()) menu->OnPlayClick();
    return;
  }
  // The empty list leaves the opened slot's own settings as they are.
  slots->requestOpen(slot, std::string(SceneNames::Loading), onToTheStation({}));
}

void SaveSlotScreen::NewSlot(int slot) {
  click();
  engine::SlotSwitch* slots = engine::SlotSwitch::installed();
  // Refuses a used slot here as well as by hiding the button, since the card may show an older
  // summary.
  if (!slots || slots->summary(slot).used) return;
  slots->requestOpen(slot, std::string(SceneNames::Loading), onToTheStation(CurrentSettings()));
}

void SaveSlotScreen::AskDelete(int slot) {
  click();
  engine::SlotSwitch* slots = engine::SlotSwitch::installed();
  if (!slots || !slots->summary(slot).used) return;
  // Remembered for ConfirmDelete; 0 means no slot is waiting, which works because slots start at
  // 1.
  deleting_ = slot;
  if (ConfirmText) {
    std::string line = "SLOT " + std::to_string(slot) + " (" + StatusLine(slots->summary(slot)) + ") IS GONE FOR GOOD.";
    if (slot == slots->current()) line += " THIS GAME STARTS OVER.";
    ConfirmText->text = line;
  }
  show(ConfirmPannel, true);
}

void SaveSlotScreen::ConfirmDelete() {
  click();
  engine::SlotSwitch* slots = engine::SlotSwitch::installed();
  show(ConfirmPannel, false);
  if (!slots || deleting_ == 0) return;
  // Read before the delete is requested, while the settings are still in the store. The callback
  // writes them back, so deleting the slot in play loses progress but not volume or key choices.
  auto carried = CurrentSettings();
  slots->requestDelete(deleting_, std::string(SceneNames::MainMenu), [carried] { writeAll(carried); });
  // Cleared so that a second confirm finds nothing to delete.
  deleting_ = 0;
}

void SaveSlotScreen::CancelDelete() {
  click();
  deleting_ = 0;
  show(ConfirmPannel, false);
}
