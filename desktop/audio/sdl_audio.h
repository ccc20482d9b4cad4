// The desktop sound device: SDL_mixer playing the audio system's voices. Each clip is
// converted to the device format once and kept; every voice gets a free mixer channel of
// its own, so one-shots overlap, and looping voices repeat on theirs until stopped.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine::audio {
class AudioSystem;
}

namespace desktop {

class SdlAudio final : public engine::audio::AudioBackend {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 32;

  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device and, when a runtime exists, becomes its audio system's backend. With no
  // device it logs why and returns false; the game then runs silent.
  bool open();
  void close();
  bool isOpen() const;
  // Becomes the backend of `system` (leaving any other it served).
  void install(engine::audio::AudioSystem& system);

  int channelsPlaying() const;
  std::size_t convertedClips() const;

  void start(engine::audio::VoiceId voice, const engine::AudioClipPtr& clip, bool loop, float volume) override;
  void stop(engine::audio::VoiceId voice) override;
  void setVolume(engine::audio::VoiceId voice, float volume) override;
  void ended(engine::audio::VoiceId voice) override;
  void detach() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
