// Three slot cards side by side, each with its state and its buttons, and the question
// asked before a slot is deleted.
#include "scenes/frontend/save_slot_panel.h"

#include <string>

#include "game/frontend/save_slot_screen.h"
#include "scenes/frontend/front_widgets.h"

namespace scenes::frontend {

using namespace engine;

namespace {

// Looks only at direct children and returns the first text in child order, or null if the button
// has none.
ui::Text* labelOf(ui::Button* b) {
  for (Transform* c : b->transform().children())
    if (auto* t = c->gameObject().GetComponent<ui::Text>()) return t;
  return nullptr;
}

// Builds one card and fills the screen's row for it. Slots count from 1 and rows from 0, so slot
// must lie between 1 and the number of rows.
void buildCard(SaveSlotScreen* screen, Transform& parent, int slot) {
  const std::string n = std::to_string(slot);
  // Slot 2 is the middle: slots 1, 2 and 3 land at -350, 0 and 350. The frames are 334 wide, which
  // leaves 16 units between neighbours.
  const float x = (static_cast<float>(slot) - 2.0f) * 350.0f;
  // A reference, so everything assigned below goes straight into the screen's own row.
  SaveSlotScreen::Row& row = screen->Rows[static_cast<size_t>(slot - 1)];
  // The gold frame behind the card of the slot in play.
  ui::Image* mark = image("SlotInPlayMark" + n, parent, {{0.5f, 0.5f}, {334, 384}, {x, -10}}, palette::kGold);
  // The frame is 14 units larger than the card each way, a gold edge of 7 all round.
  mark->sprite = RoundedFor({334, 384}, 26);
  mark->raycastTarget = false;
  row.InPlayMark = &mark->gameObject();
  GameObject* card = Card("SlotCard" + n, parent, {{0.5f, 0.5f}, {320, 370}, {x, -10}}, Color{0.16f, 0.22f, 0.32f, 1},
                          palette::kGrey);
  Transform& c = card->transform();
  text("SlotTitle" + n, c, {{0.5f, 1}, {280, 56}, {0, -16}}, "SLOT " + n,
       {.fontSize = 36, .color = palette::kGold, .bold = true});
  row.InPlayText = &text("SlotInPlayText" + n, c, {{0.5f, 1}, {280, 24}, {0, -66}}, "IN PLAY",
                         {.fontSize = 18, .color = palette::kGold, .bold = true})
                        ->gameObject();
  row.Status = text("SlotStatus" + n, c, {{0.5f, 1}, {300, 50}, {0, -100}}, "EMPTY",
                    {.fontSize = 28, .color = Color::white(), .bold = true});
  row.Detail = text("SlotDetail" + n, c, {{0.5f, 1}, {300, 36}, {0, -150}}, "",
                    {.fontSize = 18, .color = palette::kSoftText});
  // Each click below copies this handle and the slot number, and does nothing once the screen is
  // gone.
  Handle<SaveSlotScreen> h(screen);
  // No target or method is given here, because a method bound by name would not carry the slot
  // number; the click is added separately below.
  ui::Button* play = MenuButton("SlotPlayButton" + n, c, {{0.5f, 0}, {260, 64}, {0, 100}}, palette::kGreen, "PLAY",
                                nullptr, {}, 26);
  OnClick(play, [h, slot] {
    if (h) h->PlaySlot(slot);
  });
  row.PlayButton = &play->gameObject();
  // It has the same place and size as PLAY, so one can be shown instead of the other. The row gets
  // both objects for that.
  ui::Button* fresh = MenuButton("SlotNewButton" + n, c, {{0.5f, 0}, {260, 64}, {0, 100}}, palette::kBlue, "NEW GAME",
                                 nullptr, {}, 26);
  OnClick(fresh, [h, slot] {
    if (h) h->NewSlot(slot);
  });
  row.NewButton = &fresh->gameObject();
  ui::Button* del = MenuButton("SlotDeleteButton" + n, c, {{0.5f, 0}, {260, 56}, {0, 26}}, palette::kRed, "DELETE",
                               nullptr, {}, 22);
  // This only asks. The deletion is bound to the DELETE button on the question card.
  OnClick(del, [h, slot] {
    if (h) h->AskDelete(slot);
  });
  row.DeleteButton = &del->gameObject();
}

}  // namespace

// The screen object must exist before the cards, which write into its rows. Both panels are built
// switched on and hidden at the very end, once all their parts are in place.
void buildSaveSlots(Transform& root, Transform& mainPanel) {
  GameObject* panel = ModalPanel("SlotPannel", root);
  // On an object of its own: it runs while its panels are hidden.
  auto* screen = GameObject::Create("SaveSlotScreen")->AddComponent<SaveSlotScreen>();
  screen->SlotPannel = panel;
  // Under the coin balance, as the calendar sits under the daily timer.
  ui::Button* open = MenuButton("SaveSlotsButton", mainPanel, {{0, 1}, {250, 64}, {24, -100}}, palette::kBlue,
                                "SAVE SLOT 1", screen, "OpenSlots", 22);
  screen->SlotsButton = &open->gameObject();
  // Kept so that the slot number in the button's label can be changed later; null if the label is
  // not a direct child of the button.
  screen->SlotsButtonText = labelOf(open);
  GameObject* card = Card("SlotsCard", panel->transform(), {{0.5f, 0.5f}, {1120, 600}, {0, -20}}, palette::kCard);
  Transform& c = card->transform();
  text("SlotsTitle", c, {{0.5f, 1}, {700, 60}, {0, -18}}, "SAVE SLOTS",
       {.fontSize = 44, .color = palette::kGold, .bold = true});
  // The spacing suits three slots. A fourth would be centred at x 700, outside the 1120-wide card,
  // whose edge is at 560.
  for (int slot = 1; slot <= engine::kSlotCount; ++slot) buildCard(screen, c, slot);
  // Starts empty, in the space between the slot cards and the BACK button, whose top is at 88.
  screen->ProblemText = text("SlotsProblem", c, {{0.5f, 0}, {1040, 30}, {0, 96}}, "",
                             {.fontSize = 18, .color = Color{1, 0.55f, 0.45f, 1}, .bold = true});
  MenuButton("SlotsBackButton", c, {{0.5f, 0}, {240, 64}, {0, 24}}, palette::kOrange, "BACK", screen, "CloseSlots",
             26)->cancel = true;

  // The question before a slot goes: its own card over the slot cards.
  GameObject* confirm = ModalPanel("SlotConfirmPannel", root);
  // The question hangs from the root and not from the slot panel, so the two can be shown and
  // hidden independently.
  GameObject* q = Card("SlotConfirmCard", confirm->transform(), {{0.5f, 0.5f}, {720, 300}, {}}, palette::kCard);
  Transform& k = q->transform();
  text("SlotConfirmTitle", k, {{0.5f, 1}, {640, 60}, {0, -24}}, "DELETE THIS SLOT?",
       {.fontSize = 40, .color = palette::kGold, .bold = true});
  screen->ConfirmText = text("SlotConfirmText", k, {{0.5f, 1}, {660, 80}, {0, -96}}, "",
                             {.fontSize = 24, .color = palette::kSoftText});
  MenuButton("SlotConfirmDeleteButton", k, {{0.5f, 0}, {240, 76}, {-135, 32}}, palette::kRed, "DELETE", screen,
             "ConfirmDelete", 28);
  // The cancel mark is on this button and not on DELETE, so backing out of the question keeps the
  // slot.
  MenuButton("SlotCancelDeleteButton", k, {{0.5f, 0}, {240, 76}, {135, 32}}, palette::kGrey, "CANCEL", screen,
             "CancelDelete", 28)->cancel = true;
  screen->ConfirmPannel = confirm;
  confirm->SetActive(false);
  panel->SetActive(false);

}

}  // namespace scenes::frontend
