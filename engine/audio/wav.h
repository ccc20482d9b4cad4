// Reading and writing RIFF WAVE files: PCM 8/16/24/32-bit or 32-bit float, any channel
// count (mixed down to mono on read); written as 16-bit mono PCM.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

struct WavResult {
  std::shared_ptr<AudioClip> clip;  // null on failure
  std::string error;                // why, when clip is null
  explicit operator bool() const { return clip != nullptr; }
};

WavResult parseWav(std::span<const std::uint8_t> bytes, std::string clipName, std::string origin = "memory");
WavResult readWav(const std::filesystem::path& file, std::string clipName);
// Empty on success, else what went wrong.
std::string writeWav(const std::filesystem::path& file, const AudioClip& clip);

}  // namespace engine::audio
