// The mode (time of day) choice before the station: day or night, with one mode locked
// until two rewarded videos were watched; Next goes to the station, Back to the menu.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"

class ModeSelectionHandler : public engine::Component {
  GS_COMPONENT(ModeSelectionHandler)
 public:
  static constexpr int kRewardRoute = 7;
  static constexpr float kResetSeconds = 1.0f;
  static constexpr float kGrowSeconds = 0.4f;
  static constexpr float kGrownScale = 1.1f;

  static inline engine::Handle<ModeSelectionHandler> Instance;

  int selectedMode = 0;
  std::vector<engine::Handle<engine::GameObject>> SelectedImages;
  engine::Handle<engine::GameObject> videoBtn;
  engine::Handle<engine::ui::Text> videoText;
  int watchedVideos = 0;
  int totalVideos = 2;

  void Awake() override;
  void Start() override;

  void ModeSelection(int index);
  void Next();
  void WeatherBack();
  void watchVideo();
  void videoRewardedGiven();
  void TextLeftToWatch();
};
