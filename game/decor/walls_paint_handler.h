// Paint packs: three packs of ready-made paints, each unlocked by watching its number of
// rewarded videos; any paint of an unlocked pack recolours the outside wall for free.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/ui/selectable.h"

class WallsPaintHandler : public engine::Component {
  GS_COMPONENT(WallsPaintHandler)
 public:
  static inline engine::Handle<WallsPaintHandler> instance;
  static constexpr int kRewardRoute = 2;
  static constexpr int kPacks = 3;

  engine::Handle<engine::GameObject> PaintRewardPannel;
  std::vector<engine::Handle<engine::ui::Button>> PaintPack1, PaintPack2, PaintPack3;
  std::vector<int> packvideos = {0, 0, 0};
  std::vector<engine::Handle<engine::GameObject>> PaintpackBtn;
  int paintpack = 0;
  std::vector<std::shared_ptr<engine::Material>> paintmt;
  std::shared_ptr<engine::Material> Defaultmt;

  void Awake() override;
  void Start() override;

  void PaintUnlockPack(int P);
  void paintreward();
  void paintrewardno();
  void RewaredVideoComplete();
  void PaintSelected(int Paint);
  void Ui();

  // Whether pack i's count has reached what it needs.
  bool unlocked(int pack) const;

 private:
  std::vector<engine::Handle<engine::ui::Button>>* pack(int i);
  void openPack(int i);
  bool apply(int Paint);
};
