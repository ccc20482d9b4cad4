// The loading scene: a station picture behind the 5-second bar.
#include "engine/core/engine.h"
#include "game/frontend/loading_handler.h"
#include "game/frontend/screen_resolution_handler.h"
#include "scenes/frontend/front_art.h"
#include "scenes/frontend/front_widgets.h"
#include "scenes/frontend/frontend_scenes.h"

namespace scenes::frontend {

using namespace engine;

// Builds the loading screen from back to front: picture, dark strip, captions and bar, each a
// child of the picture so they belong to one object. It then creates the LoadingHandler and gives
// it the picture list, the picture's object, the bar's fill and the percentage text; nothing in
// this function moves the bar itself.
void buildLoadingScene() {
  ui::Canvas* canvas = scenes::canvas("LoadingCanvas");
  Transform& root = canvas->transform();
  // The first picture fills the screen from the start, so StationPictures must not be empty.
  ui::Image* picture = FullScreenImage("loadingPannel", root, StationPictures().front());
  Transform& shown = picture->transform();

  // The top of the screen stays clear for the top banner.
  ui::Image* strip = image("BarShade", shown, {{0.5f, 0}, {1280, 190}, {}}, Color{0, 0, 0, 0.55f}, "white");
  strip->raycastTarget = false;
  // The label spans -500 to 100 and the percentage 200 to 500, so their outer edges line up with
  // the 1000-wide bar.
  text("LoadingLabel", shown, {{0.5f, 0}, {600, 60}, {-200, 104}}, "LOADING",
       {.fontSize = 44, .color = Color::white(), .alignment = ui::TextAnchor::MiddleLeft, .bold = true});
  ui::Text* progress = text("LoadingProgress", shown, {{0.5f, 0}, {300, 60}, {350, 104}}, "0%",
                            {.fontSize = 44, .color = palette::kGold, .alignment = ui::TextAnchor::MiddleRight,
                             .bold = true});
  text("Tip", shown, {{0.5f, 0}, {1100, 30}, {0, 18}}, "TIP: keep the pump stocked, a car that waits too long costs you reputation",
       {.fontSize = 20, .color = palette::kSoftText});
  ui::Image* fill = FillBar("LoadingBar", shown, {{0.5f, 0}, {1000, 36}, {0, 56}});

  auto* handler = GameObject::Create("LoadingHandler")->AddComponent<LoadingHandler>();
  handler->Images = StationPictures();
  handler->LoadingBar = fill;
  handler->loadingPannel = &picture->gameObject();
  handler->LoadingProgress = progress;
  GameObject::Create("ScreenResolutionHandler")->AddComponent<ScreenResolutionHandler>();
}

}  // namespace scenes::frontend
