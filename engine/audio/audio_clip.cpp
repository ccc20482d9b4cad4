// AudioClip: sample clean-up and identity.
#include "engine/audio/audio_clip.h"

#include <cmath>

#include "engine/core/assert.h"

namespace engine {
namespace {
std::uint64_t g_nextClipId = 1;
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples, std::string origin)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      samples_(std::move(samples)),
      origin_(std::move(origin)),
      id_(g_nextClipId++) {
  GS_ASSERT(sampleRate_ > 0, "an audio clip needs a positive sample rate");
  clean(samples_);
}

AudioClip::AudioClip(std::string name, int sampleRate, std::function<std::vector<float>()> recipe,
                     std::string origin)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      recipe_(std::move(recipe)),
      origin_(std::move(origin)),
      id_(g_nextClipId++) {
  GS_ASSERT(sampleRate_ > 0, "an audio clip needs a positive sample rate");
  GS_ASSERT(static_cast<bool>(recipe_), "a clip made later needs a recipe");
}

void AudioClip::make() const {
  // Cleared first: the clip counts as made even if the recipe asks for its samples.
  auto recipe = std::move(recipe_);
  recipe_ = nullptr;
  samples_ = recipe();
  clean(samples_);
}

void AudioClip::clean(std::vector<float>& samples) {
  for (float& s : samples) {
    if (std::isnan(s)) s = 0.0f;
    else if (s > 1.0f) s = 1.0f;
    else if (s < -1.0f) s = -1.0f;
  }
}

std::shared_ptr<AudioClip> AudioClip::fromInt16(std::string name, int sampleRate,
                                                std::span<const std::int16_t> samples,
                                                std::string origin) {
  std::vector<float> f(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
  return std::make_shared<AudioClip>(std::move(name), sampleRate, std::move(f), std::move(origin));
}

}  // namespace engine
