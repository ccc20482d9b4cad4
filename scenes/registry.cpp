// Scene registry: names to builders.
#include "scenes/registry.h"

#include "engine/core/engine.h"

namespace scenes {

void registerScenes(engine::Runtime& rt) {
  rt.registerScene("Boot", [] {
    engine::GameObject::Create("Boot");
    engine::Log::Info("gas-station: the boot scene is up");
  });
}

const char* firstSceneName() { return "Boot"; }

}  // namespace scenes
