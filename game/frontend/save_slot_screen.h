// The main menu's save slots: three slots with their level, coins and when each was last
// played (or EMPTY); PLAY plays a slot, NEW GAME starts one in an empty slot, DELETE asks
// first. Switching is a request the app carries out between frames.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/store/pref_value.h"
#include "engine/store/save_slots.h"
#include "engine/ui/ui.h"

class SaveSlotScreen : public engine::Component {
  GS_COMPONENT(SaveSlotScreen)
 public:
  struct Row {
    engine::Handle<engine::ui::Text> Status, Detail;
    engine::Handle<engine::GameObject> PlayButton, NewButton, DeleteButton, InPlayMark, InPlayText;
  };

  engine::Handle<engine::GameObject> SlotPannel, ConfirmPannel, SlotsButton;
  engine::Handle<engine::ui::Text> ConfirmText, ProblemText, SlotsButtonText;
  std::array<Row, engine::kSlotCount> Rows;

  void Start() override;
  void Update() override;

  void OpenSlots();
  void CloseSlots();
  // The slot in play goes on as the menu's PLAY does; another slot opens first.
  void PlaySlot(int slot);
  void NewSlot(int slot);
  void AskDelete(int slot);
  void ConfirmDelete();
  void CancelDelete();

  // What a slot's card says: "LEVEL 3  $1234", or "EMPTY", or "UNAVAILABLE".
  static std::string StatusLine(const engine::SlotSummary& s);
  // The keys a new game takes over from the one in play: the player's settings, not progress.
  static const std::vector<std::string>& SettingKeys();
  static std::vector<std::pair<std::string, engine::PrefValue>> CurrentSettings();

 private:
  void redraw();

  std::uint64_t shown_ = 0;
  int deleting_ = 0;
};
