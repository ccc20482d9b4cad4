// Reading the screen and the scene the way the player can.
#include "app/autopilot/sight.h"

#include <algorithm>
#include <cstdlib>

#include "app/script/scene_objects.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "game/core/hud/uihandler.h"
#include "game/core/station/game_play_handler.h"

namespace app::autopilot {

namespace so = scene_objects;

// Copies the text while skipping each stretch from a '<' to the next '>': "<b>Go</b>" becomes
// "Go". A '<' with no '>' after it is kept as plain text.
std::string withoutTags(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      const size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        // Leaves i on the '>', and the loop's own ++i then steps past it.
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

bool Sight::clickable(std::string_view button) const {
  engine::ui::Selectable* s = engine::ui::EventSystem::find(button);
  return s && so::clickableNow(*s);
}

std::vector<std::string> Sight::clickableButtons() const {
  std::vector<std::string> out;
  for (engine::ui::Selectable* s : rt_.findObjectsOfType<engine::ui::Selectable>(false))
    if (so::clickableNow(*s)) out.push_back(s->gameObject().name());
  // Sorted by name, so the list does not depend on the order the runtime yields objects; buttons
  // sharing a name each keep their entry.
  std::sort(out.begin(), out.end());
  return out;
}

bool Sight::shown(std::string_view name) const {
  // A hidden object with this name does not end the search, since a later one with the same name
  // may be visible.
  for (engine::GameObject* go : rt_.objects())
    if (go->name() == name && engine::ui::IsVisible(*go)) return true;
  return false;
}

namespace {

// A missing or hidden text reads as an empty line, so a prompt still held by a hidden label is not
// taken for a current one.
std::string lineOf(const engine::Handle<engine::ui::Text>& t) {
  const engine::ui::Text* text = t.get();
  if (!text || !engine::ui::IsVisible(text->gameObject())) return {};
  return withoutTags(text->text);
}

// The first whole number in a gauge's text ("$1,250" reads 1250; "Level 3" reads 3).
int numberIn(const engine::Handle<engine::ui::Text>& t) {
  const engine::ui::Text* text = t.get();
  if (!text) return 0;
  const std::string& s = text->text;
  std::string digits;
  bool negative = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      // The sign is settled at the first digit and only by the character right before it: "$-5"
      // reads -5, but "-$5" reads 5.
      if (digits.empty()) negative = i > 0 && s[i - 1] == '-';
      digits += c;
    } else if (!digits.empty() && c != ',') {
      break;
    }
  }
  const int n = digits.empty() ? 0 : std::atoi(digits.c_str());
  return negative ? -n : n;
}

float fillOf(const engine::Handle<engine::ui::Image>& img) { return img ? img->fillAmount : 0.0f; }

}  // namespace

std::string Sight::taskLine() const {
  const GamePlayHandler* g = GamePlayHandler::instance.get();
  return g ? lineOf(g->TaskText) : std::string();
}

std::string Sight::warningLine() const {
  const GamePlayHandler* g = GamePlayHandler::instance.get();
  return g ? lineOf(g->WarningText) : std::string();
}

Gauges Sight::gauges() const {
  Gauges out;
  const UIHANDLER* hud = UIHANDLER::instance.get();
  // With no HUD the gauges keep their default values.
  if (!hud) return out;
  out.coins = numberIn(hud->CoinText);
  out.rp = numberIn(hud->RP);
  out.level = numberIn(hud->lEVEL);
  out.petrol = fillOf(hud->PetrolImage);
  out.stock = fillOf(hud->ShopStockImage);
  out.trash = fillOf(hud->trashImg);
  return out;
}

bool Sight::hasPlayer() const { return so::player(rt_) != nullptr; }

engine::Vec3 Sight::playerAt() const {
  const kits::FirstPersonController* p = so::player(rt_);
  // With no player this is a default vector, not a real place; hasPlayer() tells the two apart.
  return p ? p->transform().position() : engine::Vec3{};
}

std::vector<engine::GameObject*> Sight::tagged(std::string_view tag) const {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* go : rt_.objects())
    if (go->tag() == tag && go->activeInHierarchy()) out.push_back(go);
  // Read once before sorting, so every comparison measures from the same point.
  const engine::Vec3 at = playerAt();
  std::sort(out.begin(), out.end(), [&](engine::GameObject* a, engine::GameObject* b) {
    return engine::Distance(a->transform().position(), at) < engine::Distance(b->transform().position(), at);
  });
  return out;
}

engine::GameObject* Sight::nearestTagged(std::string_view tag) const {
  auto all = tagged(tag);
  // tagged() sorts nearest first, so the front is the closest active object.
  return all.empty() ? nullptr : all.front();
}

engine::GameObject* Sight::named(std::string_view name) const {
  engine::GameObject* go = so::findNamed(rt_, name, playerAt());
  // The active check follows the lookup: an inactive find gives null, with no second search for
  // another object of that name.
  return go && go->activeInHierarchy() ? go : nullptr;
}

}  // namespace app::autopilot
