// The sound manager's players, flags and the stored effects setting.
#include "game/frontend/sound/sound_manager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/store/prefs.h"

// Plays effects and music through two audio sources made on first need. The effects flag gates
// one-shots, vocals and the start of music, while the music flag only switches the background
// player on or off. Sfx calls look up the clip in the live table and hand it to the manager, and
// do nothing when there is no manager. A changed flag outlasts the run only after PersistSetting.
GS_METHODS(SoundManager, {"Create", &SoundManager::Create}, {"Play", &SoundManager::Play},
           {"Pause", &SoundManager::Pause}, {"Resume", &SoundManager::Resume},
           {"PersistSetting", &SoundManager::PersistSetting})

namespace {
const char* flagText(bool on) { return on ? "True" : "False"; }
}  // namespace

void SoundManager::Awake() {
  ensurePlayers();
  // The stored flag is parsed here but not applied to the foreground player: the play
  // operations test it themselves.
  std::string stored = engine::Prefs::GetString(kSoundsSettingsKey, flagText(_soundEnabled));
  // Lower-cased because PersistSetting writes "True" and "False". The cast to unsigned char
  // matters: tolower is undefined for negative values.
  std::transform(stored.begin(), stored.end(), stored.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Any other text leaves the flag as it was.
  if (stored == "true")
    _soundEnabled = true;
  else if (stored == "false")
    _soundEnabled = false;
  _BGAudioSource->setVolume(1.0f);
}

void SoundManager::ensurePlayers() {
  if (_FGAudioSource && _BGAudioSource) return;
  _FGAudioSource = gameObject().AddComponent<engine::AudioSource>();
  _BGAudioSource = gameObject().AddComponent<engine::AudioSource>();
  // Neither player starts on its own when it is switched back on: what sounds is decided
  // by the operations below.
  _FGAudioSource->playOnAwake = false;
  _BGAudioSource->playOnAwake = false;
}

void SoundManager::PlayEffect(const engine::AudioClipPtr& clip) {
  ensurePlayers();
  // The flag is tested at each play, so turning effects off needs no change at the call sites.
  if (!clip || !_soundEnabled) return;
  _FGAudioSource->PlayOneShot(clip);
}

void SoundManager::StopEffect(const engine::AudioClipPtr& /*clip*/) {
  ensurePlayers();
  _FGAudioSource->Stop();
}

void SoundManager::PlayBackgroundMusic(const engine::AudioClipPtr& clip) {
  ensurePlayers();
  // Tests the effects flag, not the music flag. Music already playing is not stopped here when the
  // flag is off.
  if (!_soundEnabled || !clip) return;
  _BGAudioSource->setClip(clip);
  _BGAudioSource->setLoop(true);
  _BGAudioSource->Play();
}

void SoundManager::Play() {
  if (!_defaultBGClip) {
    engine::Log::Warning("Default Audio Clip is required for SoundManager ");
    return;
  }
  PlayBackgroundMusic(_defaultBGClip);
}

void SoundManager::PlayVocal(const engine::AudioClipPtr& clip) {
  ensurePlayers();
  if (!clip || !_soundEnabled) return;
  // Unlike a one-shot, a vocal takes over the player's clip, so whatever sounds there is cut
  // first.
  _FGAudioSource->Stop();
  _FGAudioSource->setClip(clip);
  _FGAudioSource->Play();
}

void SoundManager::PlayEffect(const engine::AudioClipPtr& clip, bool status) {
  ensurePlayers();
  _FGAudioSource->setClip(clip);
  // The looping stays set on the shared player until this method is called again; PlayVocal does
  // not reset it.
  _FGAudioSource->setLoop(status);
  _FGAudioSource->Play();
}

bool SoundManager::IsEffectsPlaying() const { return _FGAudioSource && _FGAudioSource->isPlaying(); }

// Acts on the foreground player only; background music that is already playing is not touched, and
// so neither is it by Pause and Resume.
void SoundManager::setEnableSounds(bool on) {
  ensurePlayers();
  _soundEnabled = on;
  _FGAudioSource->setEnabled(on);
}

void SoundManager::setMusicEnabled(bool on) {
  ensurePlayers();
  bool wasOn = _MusicEnabled;
  _MusicEnabled = on;
  // The player is enabled first, so that the restart below acts on a live player. The restart
  // still needs the effects flag, and wasOn keeps a repeated "on" from starting the music over.
  _BGAudioSource->setEnabled(on);
  // Switching music back on resumes music that was playing before; music never started
  // stays silent.
  if (on && !wasOn && _BGAudioSource->clip()) PlayBackgroundMusic(_BGAudioSource->clip());
}

void SoundManager::setEffectsVolume(float value) {
  ensurePlayers();
  // The field keeps values above 1 while the player gets at most 1: 1.5 is stored as 1.5 and
  // played at 1.0, and -0.2 becomes 0 in both.
  _effectsVolume = std::max(value, 0.0f);
  _FGAudioSource->setVolume(std::min(_effectsVolume, 1.0f));
}

void SoundManager::setMusicVolume(float value) {
  ensurePlayers();
  _musicVolume = std::max(value, 0.0f);
  _BGAudioSource->setVolume(std::min(_musicVolume, 1.0f));
}

void SoundManager::Pause() { setEnableSounds(false); }
void SoundManager::Resume() { setEnableSounds(true); }

void SoundManager::PersistSetting() {
  engine::Prefs::SetString(kSoundsSettingsKey, flagText(_soundEnabled));
  engine::Prefs::Save();
}

namespace Sfx {
void Play(AudioClipsSource::ClipField clip) {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayEffect(AudioClipsSource::Clip(clip));
}
void Stop(AudioClipsSource::ClipField clip) {
  if (SoundManager* sm = SoundManager::Instance()) sm->StopEffect(AudioClipsSource::Clip(clip));
}
}  // namespace Sfx
