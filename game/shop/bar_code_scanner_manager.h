// The barcode scanner: lying on the counter or in the player's hand, and its purchase on
// the computer.
#pragma once

#include "engine/core/engine.h"

class BarCodeScannerManager : public engine::Component {
  GS_COMPONENT(BarCodeScannerManager)
 public:
  static inline engine::Handle<BarCodeScannerManager> instance;

  static constexpr int kPrice = 5;

  engine::Handle<engine::GameObject> ShopBarCode;  // on the counter
  engine::Handle<engine::GameObject> HandBarCode;  // in the player's hand
  bool barcodepick = false;

  void Awake() override;

  // The scanner order: once per saved game, charged without a balance test.
  void BarCode();
};
