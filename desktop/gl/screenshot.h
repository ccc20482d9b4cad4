// Reading the window's back buffer into a PNG file.
#pragma once

#include <filesystem>
#include <string>

namespace desktop {

// Call after drawing and before the swap. False with `error` set when the file cannot be
// written.
bool writeScreenshot(const std::filesystem::path& file, int width, int height, std::string& error);

}  // namespace desktop
