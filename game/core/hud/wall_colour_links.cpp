// The computer's side of the wall colour, bound once per computer.
#include "game/core/hud/wall_colour_links.h"

namespace WallColourLinks {
namespace {
ComputerSide& side() {
  static ComputerSide s;
  return s;
}
}  // namespace

void BindComputer(ComputerSide s) { side() = std::move(s); }

WallColourFields* Computer() { return side().fields ? side().fields() : nullptr; }

void SaveColor() {
  if (side().SaveColor) side().SaveColor();
}

void GetSavedColor() {
  if (side().GetSavedColor) side().GetSavedColor();
}

}  // namespace WallColourLinks
