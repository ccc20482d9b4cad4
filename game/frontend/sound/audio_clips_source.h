// The scene's table of clips: one field per sound the game plays. Callers pick a field and
// hand it to the sound manager, which decides whether it is heard.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

class AudioClipsSource : public engine::Component {
  GS_COMPONENT(AudioClipsSource)
 public:
  // The live table; a table of an unloaded scene reads as none.
  static inline engine::Handle<AudioClipsSource> Instance;

  engine::AudioClipPtr MainMenuClip;
  engine::AudioClipPtr GenericButtonClip;
  engine::AudioClipPtr ComputerClip;
  engine::AudioClipPtr BarCodePickclip;
  engine::AudioClipPtr CarGasFilling;
  engine::AudioClipPtr LevelSuccessClip;
  engine::AudioClipPtr Horn;
  engine::AudioClipPtr ScanClip;
  engine::AudioClipPtr SwitchOnOff;
  engine::AudioClipPtr TapOpen;
  engine::AudioClipPtr TrashPick;
  engine::AudioClipPtr Water;
  engine::AudioClipPtr MaleThankyou;
  engine::AudioClipPtr FemaleThankyou;

  using ClipField = engine::AudioClipPtr AudioClipsSource::*;

  void Awake() override;

  // Fills every field from the engine's clip library, whose clips carry the fields' names.
  void UseLibraryClips();
  // The live table's clip in `field`, or none when no table is live.
  static engine::AudioClipPtr Clip(ClipField field);
};
