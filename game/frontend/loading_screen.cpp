// The loading-screen hand-over.
#include "game/frontend/loading_screen.h"

#include "engine/core/engine.h"
#include "engine/store/prefs.h"
#include "game/core/pref_constaint.h"

// Maps each loading target to its stored name and its scene, and hands the choice over through the
// prefs, where the loading screen matches it against these names before asking TargetScene where
// to go.
std::string_view LoadingScreenName(LoadingScreen value) {
  switch (value) {
    case LoadingScreen::ModeSelectionLoading: return "ModeSelectionLoading";
    case LoadingScreen::GamePlayLoading: return "GamePlayLoading";
    case LoadingScreen::MainMenuLoading: return "MainMenuLoading";
  }
  return {};
}

std::optional<LoadingScreen> ParseLoadingScreen(std::string_view name) {
  // A new value must join this list as well, or its name parses to none.
  for (LoadingScreen v : {LoadingScreen::ModeSelectionLoading, LoadingScreen::GamePlayLoading,
                          LoadingScreen::MainMenuLoading})
    if (name == LoadingScreenName(v)) return v;
  return std::nullopt;
}

std::string_view TargetScene(LoadingScreen value) {
  switch (value) {
    case LoadingScreen::ModeSelectionLoading: return SceneNames::ModeSelection;
    case LoadingScreen::GamePlayLoading: return SceneNames::GamePlay;
    case LoadingScreen::MainMenuLoading: return SceneNames::MainMenu;
  }
  return {};
}

void LoadThroughLoadingScreen(LoadingScreen target) {
  // Stored before the load is requested, because the loading scene reads it when it starts.
  engine::Prefs::SetString(PrefConstaint::NEXT_SCENE_NAME, LoadingScreenName(target));
  engine::SceneManager::LoadScene(SceneNames::Loading);
}
