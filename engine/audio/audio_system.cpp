// The audio service: voice bookkeeping on the unscaled clock, backend forwarding, the record.
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace engine::audio {

AudioSystem::AudioSystem(Runtime& rt) : rt_(rt) {}

AudioSystem::~AudioSystem() {
  if (backend_) backend_->detach();
}

void AudioSystem::setBackend(AudioBackend* backend) {
  if (backend == backend_) return;
  for (Voice& v : voices_) {
    if (backend_ && v.onBackend) backend_->stop(v.id);
    v.onBackend = false;
  }
  backend_ = backend;
  if (!backend_) return;
  for (Voice& v : voices_)
    if (v.loop && !over(v)) {
      backend_->start(v.id, v.clip, true, volumeOf(v));
      v.onBackend = true;
    }
}

VoiceId AudioSystem::start(AudioSource& source, AudioClipPtr clip, bool loop, float volumeScale, bool oneShot) {
  if (!clip) return 0;
  if (clip->sampleCount() == 0) loop = false;  // nothing to repeat
  Voice v{nextId_++,
          Handle<AudioSource>(&source),
          &source,
          source.gameObject().name(),
          std::move(clip),
          loop,
          oneShot,
          std::max(0.0f, volumeScale),
          now(),
          0,
          backend_ != nullptr};
  v.end = v.start + toMicros(v.clip->length());
  voices_.push_back(std::move(v));
  const Voice& added = voices_.back();
  record(AudioEvent::Kind::Start, added);
  if (backend_) backend_->start(added.id, added.clip, added.loop, volumeOf(added));
  return added.id;
}

void AudioSystem::stop(VoiceId voice) {
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].id == voice) {
      finish(i, !ranOut(voices_[i]));
      return;
    }
}

void AudioSystem::stopAll(const AudioSource& source) {
  for (std::size_t i = voices_.size(); i-- > 0;)
    if (voices_[i].sourcePtr == &source) finish(i, !ranOut(voices_[i]));
}

void AudioSystem::refreshVolume(const AudioSource& source) {
  if (!backend_) return;
  for (const Voice& v : voices_)
    if (v.sourcePtr == &source && v.onBackend) backend_->setVolume(v.id, volumeOf(v));
}

bool AudioSystem::sounding(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return !over(v);
  return false;
}

bool AudioSystem::anySounding(const AudioSource& source) const {
  for (const Voice& v : voices_)
    if (v.sourcePtr == &source && !over(v)) return true;
  return false;
}

double AudioSystem::position(VoiceId voice) const {
  for (const Voice& v : voices_) {
    if (v.id != voice) continue;
    if (over(v)) return 0;
    Micros played = now() - v.start;
    Micros length = v.end - v.start;
    if (v.loop && length > 0) played %= length;
    return toSeconds(played);
  }
  return 0;
}

int AudioSystem::voiceCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return !over(v); }));
}

int AudioSystem::starts(std::string_view clip) const {
  return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const AudioEvent& e) {
    return e.kind == AudioEvent::Kind::Start && e.clip == clip;
  }));
}

int AudioSystem::stops(std::string_view clip) const {
  return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const AudioEvent& e) {
    return e.kind == AudioEvent::Kind::Stop && e.clip == clip;
  }));
}

void AudioSystem::endFrame() {
  for (std::size_t i = voices_.size(); i-- > 0;) {
    const Voice& v = voices_[i];
    if (!v.source) finish(i, true);  // its source went without saying so
    else if (over(v)) finish(i, false);
  }
}

bool AudioSystem::ranOut(const Voice& v) const { return !v.loop && now() >= v.end; }
bool AudioSystem::over(const Voice& v) const { return !v.source || ranOut(v); }

float AudioSystem::volumeOf(const Voice& v) const {
  const AudioSource* s = v.source.get();
  if (!s || s->mute()) return 0;
  return std::clamp(s->volume() * v.scale, 0.0f, 1.0f);
}

void AudioSystem::record(AudioEvent::Kind kind, const Voice& v) {
  if (log_.size() >= kLogCapacity) {
    log_.pop_front();
    ++dropped_;
  }
  log_.push_back({kind, v.id, v.clip->name(), v.object, v.sourcePtr, v.loop, v.oneShot, volumeOf(v),
                  toSeconds(now()), toSeconds(rt_.clock().gameNow)});
}

void AudioSystem::finish(std::size_t i, bool stopped) {
  Voice v = std::move(voices_[i]);
  voices_.erase(voices_.begin() + static_cast<long>(i));
  record(stopped ? AudioEvent::Kind::Stop : AudioEvent::Kind::End, v);
  if (!backend_ || !v.onBackend) return;
  if (stopped) backend_->stop(v.id);
  else backend_->ended(v.id);
}

}  // namespace engine::audio
