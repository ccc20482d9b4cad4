// What a sound device must do for the audio system. The system decides which voices sound
// and when they end; a backend only makes them audible. Without one the game is silent and
// everything else behaves the same.
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

using VoiceId = std::uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts `clip` from its first sample; a looping voice repeats until stopped.
  virtual void start(VoiceId voice, const AudioClipPtr& clip, bool loop, float volume) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  // The voice ran to its end on the game's clock; the device may still play its last
  // milliseconds, so it need not cut it, only forget it.
  virtual void ended(VoiceId /*voice*/) {}
  // The audio system is going away (its runtime ends): silence everything and forget it.
  virtual void detach() {}
};

}  // namespace engine::audio
