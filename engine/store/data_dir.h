// Where the saved progress lives by default.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The store's file inside the data folder.
inline constexpr std::string_view kProgressFileName = "progress.db";

// $XDG_DATA_HOME/gas-station, else $HOME/.local/share/gas-station. A relative
// $XDG_DATA_HOME is ignored, as the XDG rules ask.
std::filesystem::path defaultDataDir();

}  // namespace engine
