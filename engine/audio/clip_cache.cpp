// The clip cache's file: a header (magic, sample rate, sample count), the samples as 32-bit
// floats in the machine's order, and a checksum of everything before it.
#include "engine/audio/clip_cache.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/log.h"

#ifndef GS_SOUND_RECIPES_HASH
#define GS_SOUND_RECIPES_HASH "unknown"
#endif

namespace engine::audio {
namespace {

constexpr char kMagic[8] = {'G', 'S', 'C', 'L', 'I', 'P', '1', '\0'};
constexpr std::size_t kHeaderBytes = sizeof kMagic + 2 * sizeof(std::uint32_t);
// A longer file is not a clip of ours (the longest sound lasts seconds).
constexpr std::uint32_t kMaxSamples = 60u * 48000u;

std::uint64_t fnv1a(const void* data, std::size_t n, std::uint64_t h = 0xcbf29ce484222325ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 0x100000001b3ull;
  }
  return h;
}

void put(std::string& out, const void* data, std::size_t n) { out.append(static_cast<const char*>(data), n); }

}  // namespace

std::string_view recipeCodeHash() { return GS_SOUND_RECIPES_HASH; }

std::filesystem::path clipCacheFile(const std::filesystem::path& folder, std::string_view name, int sampleRate,
                                    std::string_view codeHash) {
  std::string key(name);
  key += '|' + std::to_string(sampleRate) + '|';
  key += codeHash;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(key.data(), key.size())));
  // The name stays readable; only letters and digits of it go into the file name.
  std::string safe;
  for (char c : name)
    if (std::isalnum(static_cast<unsigned char>(c))) safe += c;
  return folder / (safe + "-" + hex + ".clip");
}

std::optional<std::vector<float>> readClipCache(const std::filesystem::path& file, int sampleRate) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto damaged = [&](const char* why) {
    Log::Warning("Sound cache file " + file.string() + " is " + why + "; the sound is made again.");
    return std::nullopt;
  };
  if (!in.good() && !in.eof()) return damaged("unreadable");
  if (bytes.size() < kHeaderBytes + sizeof(std::uint64_t)) return damaged("too short");
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return damaged("not a sound cache file");
  std::uint32_t rate = 0, count = 0;
  std::memcpy(&rate, bytes.data() + sizeof kMagic, sizeof rate);
  std::memcpy(&count, bytes.data() + sizeof kMagic + sizeof rate, sizeof count);
  if (count > kMaxSamples) return damaged("damaged");
  const std::size_t body = kHeaderBytes + std::size_t{count} * sizeof(float);
  if (bytes.size() != body + sizeof(std::uint64_t)) return damaged("cut short or too long");
  std::uint64_t sum = 0;
  std::memcpy(&sum, bytes.data() + body, sizeof sum);
  if (sum != fnv1a(bytes.data(), body)) return damaged("damaged");
  if (static_cast<int>(rate) != sampleRate) return damaged("for another sample rate");
  std::vector<float> samples(count);
  if (count > 0) std::memcpy(samples.data(), bytes.data() + kHeaderBytes, std::size_t{count} * sizeof(float));
  return samples;
}

bool writeClipCache(const std::filesystem::path& file, int sampleRate, const std::vector<float>& samples) {
  auto fail = [&](const std::string& why) {
    Log::Warning("Sound cache file " + file.string() + " could not be written (" + why + "); the sound is made " +
                 "again at the next start.");
    return false;
  };
  if (samples.size() > kMaxSamples || sampleRate <= 0) return fail("the sound is too long to keep");
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return fail(ec.message());
  std::string bytes;
  bytes.reserve(kHeaderBytes + samples.size() * sizeof(float) + sizeof(std::uint64_t));
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  const auto count = static_cast<std::uint32_t>(samples.size());
  put(bytes, kMagic, sizeof kMagic);
  put(bytes, &rate, sizeof rate);
  put(bytes, &count, sizeof count);
  put(bytes, samples.data(), samples.size() * sizeof(float));
  const std::uint64_t sum = fnv1a(bytes.data(), bytes.size());
  put(bytes, &sum, sizeof sum);
  // Another game writing the same clip at once writes the same bytes under its own name.
  std::filesystem::path temp = file;
  temp += ".tmp-" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::filesystem::remove(temp, ec);
      return fail("the disk refused it");
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return fail(ec.message());
  }
  return true;
}

}  // namespace engine::audio
