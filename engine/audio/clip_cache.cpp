// The clip cache's payload: the sample rate, the sample count and the samples as 32-bit
// floats in the machine's order, inside a checked cache file.
#include "engine/audio/clip_cache.h"

#include <cctype>
#include <cstring>
#include <string>

#include "engine/core/cache_file.h"
#include "engine/core/log.h"

#ifndef GS_SOUND_RECIPES_HASH
#define GS_SOUND_RECIPES_HASH "unknown"
#endif

namespace engine::audio {
namespace {
constexpr std::string_view kMagic{"GSCLIP2\0", 8};
constexpr std::size_t kHeaderBytes = 2 * sizeof(std::uint32_t);
// A longer payload is not a clip of ours (the longest sound lasts seconds).
constexpr std::uint32_t kMaxSamples = 60u * 48000u;
}  // namespace

std::string_view recipeCodeHash() { return GS_SOUND_RECIPES_HASH; }

std::filesystem::path clipCacheFile(const std::filesystem::path& folder, std::string_view name, int sampleRate,
                                    std::string_view codeHash) {
  std::string key(name);
  key += '|' + std::to_string(sampleRate) + '|';
  key += codeHash;
  // The name stays readable; only its letters and digits go into the file name.
  std::string safe;
  for (char c : name)
    if (std::isalnum(static_cast<unsigned char>(c))) safe += c;
  return folder / (safe + "-" + hexOf(stableHash(key.data(), key.size())) + ".clip");
}

std::optional<std::vector<float>> readClipCache(const std::filesystem::path& file, int sampleRate) {
  std::optional<std::string> payload = readCacheFile(file, kMagic, "Sound");
  if (!payload) return std::nullopt;
  auto damaged = [&](const char* why) {
    Log::Warning("Sound cache file " + file.string() + " is " + why + "; it is made again.");
    return std::nullopt;
  };
  if (payload->size() < kHeaderBytes) return damaged("too short");
  std::uint32_t rate = 0, count = 0;
  std::memcpy(&rate, payload->data(), sizeof rate);
  std::memcpy(&count, payload->data() + sizeof rate, sizeof count);
  if (count > kMaxSamples || payload->size() != kHeaderBytes + std::size_t{count} * sizeof(float))
    return damaged("damaged");
  if (static_cast<int>(rate) != sampleRate) return damaged("for another sample rate");
  std::vector<float> samples(count);
  if (count > 0) std::memcpy(samples.data(), payload->data() + kHeaderBytes, std::size_t{count} * sizeof(float));
  return samples;
}

bool writeClipCache(const std::filesystem::path& file, int sampleRate, const std::vector<float>& samples) {
  if (samples.size() > kMaxSamples || sampleRate <= 0) {
    Log::Warning("Sound cache file " + file.string() + " is not written: the sound is too long to keep.");
    return false;
  }
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  const auto count = static_cast<std::uint32_t>(samples.size());
  std::string payload;
  payload.append(reinterpret_cast<const char*>(&rate), sizeof rate);
  payload.append(reinterpret_cast<const char*>(&count), sizeof count);
  payload.append(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float));
  return writeCacheFile(file, kMagic, payload, "Sound");
}

}  // namespace engine::audio
