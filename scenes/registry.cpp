// Scene registry: names to builders.
#include "scenes/registry.h"

#include "engine/core/engine.h"
#include "scenes/demo_scene.h"
#include "scenes/station/station_scene.h"

namespace scenes {

void registerScenes(engine::Runtime& rt) {
  rt.registerScene(kDemoSceneName, buildDemoScene);
  rt.registerScene(station::kSceneName, station::buildStationScene);
  rt.registerScene("Boot", [] {
    engine::GameObject::Create("Boot");
    engine::Log::Info("gas-station: the boot scene is up");
  });
}

const char* firstSceneName() { return kDemoSceneName; }

}  // namespace scenes
