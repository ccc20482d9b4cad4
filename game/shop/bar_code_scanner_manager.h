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
  void OnDestroy() override;

  // Takes the scanner from the counter into the hand, or puts it back; a carried trash bag
  // is dropped either way.
  void BarcodescannerFun();

  // The scanner order: once per saved game, charged without a balance test.
  void BarCode();
};
