// The clip table: registration and filling from the clip library.
#include "game/frontend/sound/audio_clips_source.h"

#include <utility>

#include "engine/audio/clips.h"

// Holds the sounds as fields that callers name by member pointer, so a sound can be chosen before
// any table is live. Clip resolves the pointer against the live table at the moment of the call.
GS_NO_METHODS(AudioClipsSource)

void AudioClipsSource::Awake() {
  // A second table never replaces a live one; it is kept across loads instead.
  if (!Instance)
    Instance = this;
  else
    engine::DontDestroyOnLoad(&gameObject());
}

// Each row pairs a library name with the field it fills. A new sound needs a row here as well as a
// field, or this call leaves it unset.
void AudioClipsSource::UseLibraryClips() {
  const std::pair<const char*, ClipField> fields[] = {
      {"MainMenuClip", &AudioClipsSource::MainMenuClip},
      {"GenericButtonClip", &AudioClipsSource::GenericButtonClip},
      {"ComputerClip", &AudioClipsSource::ComputerClip},
      {"BarCodePickclip", &AudioClipsSource::BarCodePickclip},
      {"CarGasFilling", &AudioClipsSource::CarGasFilling},
      {"LevelSuccessClip", &AudioClipsSource::LevelSuccessClip},
      {"Horn", &AudioClipsSource::Horn},
      {"ScanClip", &AudioClipsSource::ScanClip},
      {"SwitchOnOff", &AudioClipsSource::SwitchOnOff},
      {"TapOpen", &AudioClipsSource::TapOpen},
      {"TrashPick", &AudioClipsSource::TrashPick},
      {"Water", &AudioClipsSource::Water},
      {"MaleThankyou", &AudioClipsSource::MaleThankyou},
      {"FemaleThankyou", &AudioClipsSource::FemaleThankyou},
  };
  for (auto& [name, field] : fields) this->*field = engine::audio::Clips::get(name);
}

// With no live table the result is null, which SoundManager's one-shot PlayEffect ignores, so
// callers need no check.
engine::AudioClipPtr AudioClipsSource::Clip(ClipField field) {
  AudioClipsSource* table = Instance.get();
  return table ? table->*field : nullptr;
}
