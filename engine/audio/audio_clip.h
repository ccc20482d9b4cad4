// A sound as the engine holds it: mono float samples at one sample rate, immutable once made.
#pragma once

#include <cstdint>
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
  static std::shared_ptr<AudioClip> fromInt16(std::string name, int sampleRate,
                                              std::span<const std::int16_t> samples,
                                              std::string origin = "synth");

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }
  std::size_t sampleCount() const { return samples_.size(); }
  double length() const { return static_cast<double>(samples_.size()) / sampleRate_; }
  const std::string& origin() const { return origin_; }
  // Unique for the process; backends key their converted copies by it.
  std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
  std::string origin_;
  std::uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
