// AudioSource: the component side of voices; the audio system keeps the voices themselves.
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

GS_METHODS(AudioSource, {"Play", &AudioSource::Play}, {"Stop", &AudioSource::Stop})

audio::AudioSystem& AudioSource::system() {
  if (!system_) system_ = &Runtime::current().service<audio::AudioSystem>();
  return *system_;
}

audio::AudioSystem* AudioSource::existingSystem() const {
  if (system_) return system_;
  return Runtime::exists() ? Runtime::current().findService<audio::AudioSystem>() : nullptr;
}

bool AudioSource::audible() const { return enabled() && gameObject().activeInHierarchy(); }

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (audio::AudioSystem* s = existingSystem()) s->refreshVolume(*this);
}

void AudioSource::setMute(bool on) {
  mute_ = on;
  if (audio::AudioSystem* s = existingSystem()) s->refreshVolume(*this);
}

void AudioSource::Play() {
  if (!audible() || !clip_) return;
  audio::AudioSystem& s = system();
  if (main_) s.stop(main_);
  main_ = s.start(*this, clip_, loop_, 1.0f, false);
}

void AudioSource::Stop() {
  main_ = 0;
  if (audio::AudioSystem* s = existingSystem()) s->stopAll(*this);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (!clip) {
    Log::Warning("AudioSource on '" + gameObject().name() + "': PlayOneShot was given no clip.");
    return;
  }
  if (!audible()) return;
  system().start(*this, std::move(clip), false, volumeScale, true);
}

bool AudioSource::isPlaying() const {
  audio::AudioSystem* s = existingSystem();
  return s && s->anySounding(*this);
}

float AudioSource::time() const {
  audio::AudioSystem* s = existingSystem();
  return s && main_ ? static_cast<float>(s->position(main_)) : 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
