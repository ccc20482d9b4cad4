// The car wash at work: the water button, the jet, the two rays from the gun's muzzle (one
// for the wash car, one for its door panels), the completion test and the pay. One per
// station; the first created wins the instance field.
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/layers.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

class CarWashhandler : public engine::Component {
  GS_COMPONENT(CarWashhandler)
 public:
  static inline engine::Handle<CarWashhandler> instance;

  static constexpr float kRayLength = 100;
  static constexpr float kDoneAt = 0.92f;
  static constexpr float kDoorBonus = 0.3f;
  static constexpr int kPayCoins = 30;
  static constexpr int kPayRp = 20;

  engine::Handle<engine::Transform> RayCastPos;  // the gun's muzzle; both rays start here
  engine::Handle<engine::GameObject> WaterParicel;  // the jet, carrying the painting brush
  bool Wash = false;
  engine::Handle<engine::ui::Image> FillImg;  // wash progress, carrying the kit's fill display
  std::shared_ptr<engine::Texture> FullDirty;
  engine::Handle<engine::GameObject> WashCar;
  engine::Handle<engine::GameObject> HitObject;
  engine::Handle<engine::GameObject> WaterButton;  // an image and a child text
  engine::ui::SpriteRef On, Off;
  engine::LayerMask layer;  // what the door ray sees

  void Awake() override;
  void Start() override;
  void Update() override;

  void WashBtnDown();
  void WashButtonUp();

 private:
  void sprayCar();
  void sprayDoors();
  void finishWash(engine::GameObject& car);
  void raiseFill(float by);
  void setButton(bool on);
};
