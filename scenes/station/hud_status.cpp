// The HUD controller on the HUD canvas, wired to the counters, gauges, markers and the
// panels other features switch; the no-customer, no-stock and no-fuel markers get words.
#include <string>

#include "engine/core/assert.h"
#include "game/core/hud/uihandler.h"
#include "scenes/common/widgets.h"
#include "scenes/station/hud_controls.h"

namespace scenes::station {

using namespace engine;

namespace {

// Depth-first: each child is tested before its own subtree, and the first match wins, so a name
// used twice yields the earlier one. `t` itself is never tested. "trashImg", for example, is
// reached through Stats, then TrashGauge.
GameObject* search(Transform& t, std::string_view name) {
  for (Transform* c : t.children()) {
    if (c->gameObject().name() == name) return &c->gameObject();
    if (GameObject* found = search(*c, name)) return found;
  }
  return nullptr;
}

// Looks the widget up through hudChild, then insists on a component of type T, so a widget built
// with the wrong type is reported here, during the build.
template <class T>
T* widgetOf(Transform& root, std::string_view name) {
  T* c = hudChild(root, name).GetComponent<T>();
  GS_ASSERT(c != nullptr, "a HUD widget lacks the component its controller drives");
  return c;
}

}  // namespace

GameObject& hudChild(Transform& root, std::string_view name) {
  GameObject* go = search(root, name);
  GS_ASSERT(go != nullptr, "the HUD has no widget of that name");
  return *go;
}

// Needs buildHud to have run: it reads the canvases and objects stored in `r` and finds the other
// widgets by the exact names given there.
void buildHudStatus(StationRefs& r) {
  Transform& hud = r.hud->transform();
  auto* ui = r.hud->gameObject().AddComponent<UIHANDLER>();
  ui->trashImg = widgetOf<ui::Image>(hud, "trashImg");
  ui->PetrolImage = widgetOf<ui::Image>(hud, "PetrolImage");
  ui->PetrolText = widgetOf<ui::Text>(hud, "PetrolText");
  ui->ShopStockImage = widgetOf<ui::Image>(hud, "ShopStockImage");
  ui->CoinText = widgetOf<ui::Text>(hud, "CoinText");
  ui->CoinText2 = widgetOf<ui::Text>(hud, "CoinText2");
  ui->RP = widgetOf<ui::Text>(hud, "RP");
  ui->lEVEL = widgetOf<ui::Text>(hud, "lEVEL");
  ui->TouchControlsPanel = r.touchControls;
  // The minimap has a separate canvas, so it comes from `r` instead of a search below the HUD.
  ui->NavigationCanvas = &r.navigationCanvas->gameObject();
  ui->TaskCompleteImg = r.taskCompleteImg;
  ui->CarWaitingImg = &hudChild(hud, "CarWaitingImg");
  ui->WashCarWaitingImg = &hudChild(hud, "WashCarWaitingImg");
  ui->CustomerWaitingImg = &hudChild(hud, "CustomerWaitingImg");

  // Each marker says what is missing.
  struct Marker {
    // Points at the controller's own handle, so the loop can fill a different field on each pass.
    Handle<GameObject>* field;
    const char* name;
    const char* words;
  };
  const Marker markers[] = {{&ui->NoCustomer, "NoCustomer", "NO CUSTOMERS"},
                            {&ui->NoStock, "NoStock", "NO STOCK"},
                            {&ui->NoFuel, "NoFuel", "NO FUEL"}};
  for (const Marker& m : markers) {
    GameObject& go = hudChild(hud, m.name);
    *m.field = &go;
    // As a child of its marker, the label is shown and hidden with it. The placement is left empty
    // because the stretch below sets it.
    ui::Text* label = text(std::string(m.name) + "Label", go.transform(), {}, m.words, {.fontSize = 13, .bold = true});
    label->GetComponent<ui::RectTransform>()->stretch(2);
  }
}

}  // namespace scenes::station
