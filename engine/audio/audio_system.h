// The audio service: the voices sounding now, on the real (unscaled) clock, so that sounds
// play on through a pause as they do on the platforms this engine stands in for. It ends
// non-looping voices when their clip is over and forwards starts, stops and volumes to the
// backend. It also keeps a bounded record of what started and stopped, for tests and the
// state dump.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/handle.h"
#include "engine/core/runtime.h"

namespace engine {
class AudioSource;
}

namespace engine::audio {

struct AudioEvent {
  enum class Kind { Start, Stop, End };
  Kind kind;
  VoiceId voice;
  std::string clip;
  std::string object;  // the source's game object
  const AudioSource* source;  // identity only: it may be gone
  bool loop;
  bool oneShot;
  float volume;
  double realTime;  // seconds on the unscaled clock
  double gameTime;
};

class AudioSystem : public System {
 public:
  static constexpr std::size_t kLogCapacity = 512;

  explicit AudioSystem(Runtime& rt);
  ~AudioSystem() override;

  // A null backend means silence. The live looping voices move to the new backend (one-shots
  // are too short to be worth restarting part-way).
  void setBackend(AudioBackend* backend);
  AudioBackend* backend() const { return backend_; }

  // --- Voices (AudioSource drives these) ---------------------------------------------
  VoiceId start(AudioSource& source, AudioClipPtr clip, bool loop, float volumeScale, bool oneShot);
  void stop(VoiceId voice);
  void stopAll(const AudioSource& source);
  // Re-applies the source's volume and mute to all of its voices.
  void refreshVolume(const AudioSource& source);
  bool sounding(VoiceId voice) const;
  bool anySounding(const AudioSource& source) const;
  // Seconds into the voice's clip (wrapped for a loop); 0 for a voice no longer sounding.
  double position(VoiceId voice) const;
  int voiceCount() const;  // voices sounding now

  // --- The record ----------------------------------------------------------------------
  const std::deque<AudioEvent>& log() const { return log_; }
  void clearLog() { log_.clear(); }
  // Counted over the record, so only as far back as it reaches.
  int starts(std::string_view clip) const;
  int stops(std::string_view clip) const;
  std::size_t droppedEvents() const { return dropped_; }

  void endFrame() override;

 private:
  struct Voice {
    VoiceId id;
    Handle<AudioSource> source;
    const AudioSource* sourcePtr;
    std::string object;
    AudioClipPtr clip;
    bool loop;
    bool oneShot;
    float scale;
    Micros start;
    Micros end;  // for a non-looping voice
    bool onBackend;  // the current backend was told to start it
  };
  bool ranOut(const Voice& v) const;  // a one-shot or plain voice past its clip's end
  bool over(const Voice& v) const;    // ran out, or its source is gone
  float volumeOf(const Voice& v) const;
  void record(AudioEvent::Kind kind, const Voice& v);
  // Removes voice i, telling the backend and the record how it ended.
  void finish(std::size_t i, bool stopped);
  Micros now() const { return rt_.clock().realNow; }

  Runtime& rt_;
  AudioBackend* backend_ = nullptr;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  std::deque<AudioEvent> log_;
  std::size_t dropped_ = 0;
};

}  // namespace engine::audio
