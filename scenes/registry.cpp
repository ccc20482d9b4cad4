// Scene registry: names to builders.
#include "scenes/registry.h"

#include "engine/core/engine.h"
#include "game/frontend/loading_screen.h"
#include "scenes/demo_scene.h"
#include "scenes/frontend/frontend_scenes.h"
#include "scenes/station/station_scene.h"

namespace scenes {

void registerScenes(engine::Runtime& rt) {
  frontend::registerFrontendScenes(rt);
  rt.registerScene(kDemoSceneName, buildDemoScene);
  rt.registerScene(station::kSceneName, station::buildStationScene);
  rt.registerScene("Boot", [] {
    engine::GameObject::Create("Boot");
    engine::Log::Info("gas-station: the boot scene is up");
  });
}

// The splash comes first; nothing loads it by name later.
const char* firstSceneName() { return SceneNames::Splash.data(); }

}  // namespace scenes
