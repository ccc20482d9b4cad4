// A sound player on a game object: one main voice (Play, Stop) and any number of
// overlapping one-shots. A disabled source, or one on an inactive object, makes no sound:
// disabling it silences it and a play on it does nothing. Times are real time.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

namespace audio {
class AudioSystem;
}

class AudioSource : public Component {
  GS_COMPONENT(AudioSource)
 public:
  // Starts the clip when the source is enabled (also when it is enabled again), as long as
  // it has a clip by then.
  bool playOnAwake = true;

  const AudioClipPtr& clip() const { return clip_; }
  // Takes effect at the next Play; a voice already sounding keeps its clip.
  void setClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  // Takes effect at the next Play.
  void setLoop(bool on) { loop_ = on; }
  float volume() const { return volume_; }
  // Clamped to 0..1; applies at once to every voice of the source, one-shots included.
  void setVolume(float v);
  bool mute() const { return mute_; }
  // A muted source keeps playing, silently.
  void setMute(bool on);

  // Restarts the main voice with the clip.
  void Play();
  // Stops the main voice and every one-shot this source started.
  void Stop();
  // Plays `clip` once on top of whatever is sounding; scaled by the source's volume.
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
  // The main voice or any one-shot still sounding.
  bool isPlaying() const;
  // Seconds into the main voice's clip; 0 when it is not playing.
  float time() const;

  // Enabled and on an object active in the hierarchy.
  bool audible() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  audio::AudioSystem& system();
  audio::AudioSystem* existingSystem() const;

  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool mute_ = false;
  audio::VoiceId main_ = 0;
  audio::AudioSystem* system_ = nullptr;
};

}  // namespace engine
