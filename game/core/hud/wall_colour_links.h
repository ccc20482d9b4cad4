// The wall colour the computer keeps, as the colour shop reaches it: the computer holds the
// fields and binds itself once it is created; the colour shop, a sibling feature, reads and
// writes them through here. With no computer bound, `Computer()` answers null and the calls
// do nothing.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"

// The computer's part of the colour shop.
struct WallColourFields {
  engine::Color Color = engine::Color::white();         // previewed in the colour shop
  engine::Color DefaultColor = engine::Color::white();  // in force on the walls
  std::shared_ptr<engine::Material> OrignalMaterial;    // the wall material the bought colour recolours
  engine::Handle<engine::GameObject> NoCashPannel;      // the not-enough-coins pop-up
  engine::Handle<engine::GameObject> NoCashBg;          // its scalable background
  engine::Handle<engine::ui::Text> CoinsTextInsidePaint;
};

namespace WallColourLinks {

struct ComputerSide {
  std::function<WallColourFields*()> fields;
  std::function<void()> SaveColor;
  std::function<void()> GetSavedColor;
};

void BindComputer(ComputerSide side);
WallColourFields* Computer();
void SaveColor();
void GetSavedColor();

}  // namespace WallColourLinks
