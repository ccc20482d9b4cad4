// A sound as the engine holds it: mono float samples at one sample rate, immutable once made.
// A clip may be given a recipe instead of samples: it is then made on first use, so a run
// that never plays or measures it (headless, tests) never pays for it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Samples outside [-1, 1] are clamped and NaNs become silence, so a clip never clips or
  // poisons a mixer. `origin` says where it came from ("synth" or a file path).
  AudioClip(std::string name, int sampleRate, std::vector<float> samples, std::string origin = "synth");
  AudioClip(std::string name, int sampleRate, std::function<std::vector<float>()> recipe,
            std::string origin = "synth");
  static std::shared_ptr<AudioClip> fromInt16(std::string name, int sampleRate,
                                              std::span<const std::int16_t> samples,
                                              std::string origin = "synth");

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const {
    if (recipe_) make();
    return samples_;
  }
  std::size_t sampleCount() const { return samples().size(); }
  double length() const { return static_cast<double>(sampleCount()) / sampleRate_; }
  // Whether the samples exist yet.
  bool made() const { return !recipe_; }
  const std::string& origin() const { return origin_; }
  // Unique for the process; backends key their converted copies by it.
  std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  int sampleRate_;
  void make() const;
  static void clean(std::vector<float>& samples);

  mutable std::vector<float> samples_;
  mutable std::function<std::vector<float>()> recipe_;
  std::string origin_;
  std::uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
