// The splash scene: the station picture, the title and the 8-second bar.
#include "engine/core/engine.h"
#include "game/ads/in_app_review.h"
#include "game/ads/monetiation_manager_network.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/ads/push_messaging_init.h"
#include "game/frontend/splash_loading_handler.h"
#include "scenes/frontend/front_art.h"
#include "scenes/frontend/front_widgets.h"
#include "scenes/frontend/frontend_scenes.h"

namespace scenes::frontend {

using namespace engine;

void buildSplashScene() {
  ui::Canvas* canvas = scenes::canvas("SplashCanvas");
  Transform& root = canvas->transform();
  FullScreenImage("Backdrop", root, nullptr, palette::kInk);

  // Shown by the handler once it has put the picked picture on it.
  ui::Image* picture = FullScreenImage("loadingPannel", root, StationPictures().front());
  picture->gameObject().SetActive(false);
  Transform& shown = picture->transform();

  ui::Image* shade = image("TitleShade", shown, {{0.5f, 1}, {1280, 250}, {}}, Color{0, 0, 0, 0.45f}, "white");
  shade->raycastTarget = false;
  text("Title", shown, {{0.5f, 1}, {1200, 120}, {0, -40}}, "GAS STATION",
       {.fontSize = 96, .color = palette::kGold, .bold = true});
  text("Subtitle", shown, {{0.5f, 1}, {1200, 50}, {0, -160}}, "RUN YOUR OWN ROADSIDE STATION",
       {.fontSize = 30, .color = Color::white(), .bold = true});

  ui::Image* strip = image("BarShade", shown, {{0.5f, 0}, {1280, 150}, {}}, Color{0, 0, 0, 0.5f}, "white");
  strip->raycastTarget = false;
  text("LoadingLabel", shown, {{0.5f, 0}, {400, 40}, {-300, 92}}, "LOADING...",
       {.fontSize = 28, .color = Color::white(), .alignment = ui::TextAnchor::MiddleLeft, .bold = true});
  ui::Text* percentage = text("Percentage", shown, {{0.5f, 0}, {200, 40}, {400, 92}}, "0%",
                              {.fontSize = 30, .color = palette::kGold, .alignment = ui::TextAnchor::MiddleRight,
                               .bold = true});
  ui::Image* bar = FillBar("LoadingBar", shown, {{0.5f, 0}, {1000, 36}, {0, 40}});

  auto* handler = GameObject::Create("SplashLoadingHandler")->AddComponent<SplashLoadingHandler>();
  handler->LoadingBar = bar;
  handler->Images = StationPictures();
  handler->loadingPannel = &picture->gameObject();
  handler->Percentage = percentage;

  // The objects that live for the whole run: the ad facade, the second network with its
  // consent step, the review component; and the push-messaging start-up.
  GameObject::Create("MonetizationManagerMediation")->AddComponent<MonetizationManagerMediation>();
  GameObject::Create("MonetiationManagerNetwork")->AddComponent<MonetiationManagerNetwork>();
  GameObject::Create("InAppReview")->AddComponent<InAppReview>();
  GameObject::Create("PushMessagingInit")->AddComponent<PushMessagingInit>();
}

}  // namespace scenes::frontend
