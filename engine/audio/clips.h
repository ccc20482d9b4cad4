// The clip library: one clip per sound the game plays, made on first use and shared after.
// Speech is read from the WAV files the build renders; when one is missing a synthesised
// stand-in takes its place so the game never goes without its sound. Synthesised clips can
// be kept on disk, so that the next start reads them instead of making them again.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

class Clips {
 public:
  // The clip of that name, or null (with an error line) for a name the library lacks.
  static AudioClipPtr get(std::string_view name);
  static bool has(std::string_view name);
  // Every name, in a fixed order.
  static const std::vector<std::string>& names();

  // Where rendered sounds are read from: the build's sound folder unless set.
  static const std::filesystem::path& soundFolder();
  static void setSoundFolder(std::filesystem::path folder);
  // Where synthesised clips are kept between runs (see clip_cache.h); empty, the default,
  // keeps none. The game keeps them in its data folder.
  static const std::filesystem::path& diskCacheFolder();
  static void setDiskCacheFolder(std::filesystem::path folder);
  // Forgets made clips, so the next get makes them again (tests; a changed folder).
  static void clearCache();
};

}  // namespace engine::audio
