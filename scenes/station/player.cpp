// The first-person player: a character body with the touch-controls kit's controller and
// the camera at eye height, standing on the forecourt facing the pump and the shop.
#include "engine/physics/character_body.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "game/core/pref_constaint.h"
#include "game/frontend/comfort_settings.h"
#include "kits/touch_controls/first_person_controller.h"
#include "scenes/common/shapes.h"
#include "scenes/station/areas.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

void buildPlayer(StationRefs& r) {
  r.player = point("Player", kPlayerStart, nullptr, {0, kPlayerYaw, 0});
  r.player->setTag("Player");
  r.player->setLayer(layers::kPlayer);
  auto* body = r.player->AddComponent<CharacterBody>();
  body->radius = 0.4f;
  body->height = 1.8f;
  body->center = {0, 0.9f + 0.02f, 0};
  // The look sensitivity set in the main menu; 0 (never set) is the controller's default.
  auto* controller = r.player->AddComponent<kits::FirstPersonController>();
  controller->sensitivity = Prefs::GetFloat(PrefConstaint::SliderValue);
  // And the keys, the UI scale and the look direction chosen in the settings.
  ComfortSettings::ApplySaved();
  controller->invertLook = ComfortSettings::InvertLook();

  r.playerCamera = point("PlayerCamera", {0, kPlayerEyeHeight, 0}, &r.player->transform(), {kPlayerPitch, 0, 0});
  r.playerCamera->setTag("MainCamera");
  auto* cam = r.playerCamera->AddComponent<Camera>();
  cam->fieldOfView = 62;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 500;
}

}  // namespace scenes::station
