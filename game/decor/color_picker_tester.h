// The colour shop: a free colour picker previewing on the inside walls, and the buy button
// that makes the previewed colour the walls' own for a fixed price in coins. The colours
// themselves are the computer's (WallColourFields).
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "kits/color_picker/color_picker.h"

struct WallColourFields;

class ColorPickerTester : public engine::Component {
  GS_COMPONENT(ColorPickerTester)
 public:
  static inline engine::Handle<ColorPickerTester> Instance;
  // Colours closer than this (summed squared channel differences) are the same colour.
  static constexpr float kSameColour = 9.9999994e-11f;

  std::shared_ptr<engine::Material> material;  // the preview
  engine::Handle<kits::ColorPicker> picker;
  engine::Handle<engine::GameObject> BuyButton;  // its first text child shows the price
  engine::Handle<engine::GameObject> DefaultButton;
  engine::Handle<engine::GameObject> SelectedButton;
  int ColorBuyPrice = 100;
  bool IsOpen = true;

  void Awake() override;
  void Start() override;

  void BuyColor();
  void SetDefaultColor();
  void NoCash_Ok();
  void OpenColorPicker();
  void changeValue();
  void SetButtons();
  void SetBtnText();

  static bool SameColour(engine::Color a, engine::Color b);

 private:
  void onColour(engine::Color c);
  bool subscribed_ = false;
};
