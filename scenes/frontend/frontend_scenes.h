// Builders of the front end's scenes: the splash, the loading screen, the main menu and the
// mode selection, registered under the names the scene flow uses.
#pragma once

namespace engine {
class Runtime;
}

namespace scenes::frontend {

void buildSplashScene();
void buildLoadingScene();
void buildMainMenuScene();
void buildModeSelectionScene();

// All four, under "Splash", "Loading", "MainMenu" and "ModeSelection".
void registerFrontendScenes(engine::Runtime& rt);

}  // namespace scenes::frontend
