// The station's computer: its screen with six animated menu buttons and the sub-panels,
// the stock and gas orders with their bounds and messages, the truck's distance gauge while
// a gas order is on its way, the booking of a delivery, and the bought wall colour kept in
// saved progress.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/core/hud/wall_colour_links.h"

// The colour shop's fields (Color, DefaultColor, OrignalMaterial, NoCashPannel, NoCashBg,
// CoinsTextInsidePaint) come with WallColourFields, which the colour shop reaches.
class ComputerManager : public engine::Component, public WallColourFields {
  GS_COMPONENT(ComputerManager)
 public:
  static inline engine::Handle<ComputerManager> insatnce;

  static constexpr int kStockPrice = 50;
  static constexpr int kStockUnits = 2;
  static constexpr int kStockRefuseAbove = 8;
  static constexpr int kStockReputation = 20;
  static constexpr int kCoinsPerKg = 2;
  static constexpr int kTankCapacity = 100;
  static constexpr int kDeliveryReputation = 30;
  static constexpr float kMenuSeconds[6] = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
  static constexpr float kHideSeconds = 0.1f;

  engine::Handle<engine::GameObject> ComputerPannel;
  engine::Handle<engine::GameObject> PetrolPannel;
  engine::Handle<engine::GameObject> StockPannel;
  int PetrolQuanitity = 0;
  engine::Handle<engine::ui::Button> petrolPannelButton;
  engine::ObjectTemplate Truck;
  engine::Handle<engine::Transform> TruckSpawnpos;
  engine::Handle<engine::GameObject> PaintPannel;
  engine::Handle<engine::GameObject> PaintOptionPannel;
  engine::Handle<engine::GameObject> PaintCamera;
  engine::Handle<engine::GameObject> PaintInsideCamera;
  engine::Handle<engine::GameObject> InsidePaintPannel;
  engine::Handle<engine::GameObject> WallPicturePannel;
  engine::Handle<engine::ui::Image> DistanceImg;  // its parent is the gauge's container
  engine::Handle<engine::GameObject> PetrolTank;
  bool showDistance = false;
  engine::Handle<engine::GameObject> GasTruck;
  float TotalDistance = 0;
  engine::Handle<engine::ui::Text> DistanceText;
  engine::Handle<engine::GameObject> BasketBtn, BacodeBtn, StockBtn, paintBtn, GasBtn, PaintChangeBtn;

  void Awake() override;
  void Start() override;
  void Update() override;

  void computerPannelFun();
  void computerpannelback();
  void StockPannelFun();
  void Stockpannelback();
  void PetrolPannelFun();
  void PetrolPannelBackFun();
  void PaintBtnClick();
  void PaintBtnBackClick();
  void WallPicturePannelFun();
  void WallPicturelBackFun();
  void PaintPannelFun();
  void PaintPannelBackFun();
  void InsidePaintPannelFun();
  void InsidePaintPannelBackFun();
  void stockOrder();
  void orderPetrol(int Qunaitity);
  void PetrolOrderComplete();
  // A press on an order button that is locked (`index` as in the task chain's list: 0 dust
  // bin, 1 scanner, 2 stock, 3 gas): says why on the warning line and changes nothing.
  void OrderLocked(int index);

  void SaveColor();
  void GetSavedColor();
  struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
  };
  static std::string ColorToHex(Color32 c);
  static engine::Color HexToColor(const std::string& hex);

 private:
  // The six menu buttons in the order of their durations.
  engine::GameObject* menuButton(int i) const;
  void applyColor(engine::Color c);
  void showCoinsInsidePaint();

  bool gasOrdered_ = false;  // from an accepted gas order to its delivery
};
