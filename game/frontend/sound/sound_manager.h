// The one music-and-effects player of the run: a looping background player and a shared
// foreground player for effects, gated by the effects flag that can be kept across runs.
#pragma once

#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "game/core/singleton.h"
#include "game/frontend/sound/audio_clips_source.h"

class SoundManager : public Singleton<SoundManager> {
  GS_COMPONENT(SoundManager)
 public:
  static constexpr std::string_view kSoundsSettingsKey = "sounds_settings_key";

  void Awake() override;

  // One-shot on the foreground player, on top of whatever sounds there; needs effects on.
  void PlayEffect(const engine::AudioClipPtr& clip);
  // Stops the whole foreground player, whatever clip is given.
  void StopEffect(const engine::AudioClipPtr& clip);
  // Loops `clip` on the background player; needs effects on.
  void PlayBackgroundMusic(const engine::AudioClipPtr& clip);
  void Play();
  // Replaces what the foreground player sounds with `clip`; needs effects on.
  void PlayVocal(const engine::AudioClipPtr& clip);
  // Puts `clip` on the foreground player with the given looping, whatever the flags say.
  void PlayEffect(const engine::AudioClipPtr& clip, bool status);
  bool IsEffectsPlaying() const;

  bool EnableSounds() const { return _soundEnabled; }
  void setEnableSounds(bool on);
  bool EffectsEnabled() const { return _soundEnabled; }
  void setEffectsEnabled(bool on) { setEnableSounds(on); }
  bool MusicEnabled() const { return _MusicEnabled; }
  void setMusicEnabled(bool on);
  void setEffectsVolume(float value);
  void setMusicVolume(float value);

  void Pause();
  void Resume();
  // Keeps the effects flag across runs.
  void PersistSetting();

  const engine::AudioClipPtr& DefaultBGClip() const { return _defaultBGClip; }
  void setDefaultBGClip(engine::AudioClipPtr clip) { _defaultBGClip = std::move(clip); }

  // The players, for the scene's buttons and for tests.
  engine::AudioSource* foreground() const { return _FGAudioSource.get(); }
  engine::AudioSource* background() const { return _BGAudioSource.get(); }
  float effectsVolume() const { return _effectsVolume; }
  float musicVolume() const { return _musicVolume; }

 private:
  // The players exist from creation on; a manager read inside a scene build has not woken
  // yet, so every operation makes sure of them.
  void ensurePlayers();

  engine::AudioClipPtr _defaultBGClip;
  bool _soundEnabled = true;
  bool _MusicEnabled = true;
  engine::Handle<engine::AudioSource> _BGAudioSource;
  engine::Handle<engine::AudioSource> _FGAudioSource;
  float _effectsVolume = 0;
  float _musicVolume = 0;
};

// The call every feature makes: the live table's clip through the run's sound manager.
namespace Sfx {
void Play(AudioClipsSource::ClipField clip);
void Stop(AudioClipsSource::ClipField clip);
}  // namespace Sfx
