// Registration of the front end's scenes under the names the scene flow loads.
#include "scenes/frontend/frontend_scenes.h"

#include <string>

#include "engine/core/runtime.h"
#include "game/frontend/loading_screen.h"

namespace scenes::frontend {

void registerFrontendScenes(engine::Runtime& rt) {
  rt.registerScene(std::string(SceneNames::Splash), buildSplashScene);
  rt.registerScene(std::string(SceneNames::Loading), buildLoadingScene);
  rt.registerScene(std::string(SceneNames::MainMenu), buildMainMenuScene);
  rt.registerScene(std::string(SceneNames::ModeSelection), buildModeSelectionScene);
}

}  // namespace scenes::frontend
