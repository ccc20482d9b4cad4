// The scene names of the front end and the hand-over through the loading screen: a screen
// that leaves stores where to go under "NextSceneName" and loads "Loading".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace SceneNames {
inline constexpr std::string_view Splash = "Splash";
inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view ModeSelection = "ModeSelection";
inline constexpr std::string_view Loading = "Loading";
inline constexpr std::string_view GamePlay = "DeserScene";
}  // namespace SceneNames

// The value names are the texts stored under "NextSceneName".
enum class LoadingScreen : std::int32_t {
  ModeSelectionLoading = 0,
  GamePlayLoading = 1,
  MainMenuLoading = 2,
};

std::string_view LoadingScreenName(LoadingScreen value);
// The exact, case-sensitive name of a value; none for any other text.
std::optional<LoadingScreen> ParseLoadingScreen(std::string_view name);
// The scene a value leads to; empty for a value outside the enumeration.
std::string_view TargetScene(LoadingScreen value);

// Stores `target` under "NextSceneName" and loads "Loading" at the end of the frame.
void LoadThroughLoadingScreen(LoadingScreen target);
