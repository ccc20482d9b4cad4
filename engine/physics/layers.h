// Object layers 0..31 and masks over them; layer names are a project-wide registry that the
// scenes fill in ("Ground", "Interactable", ...).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr int kDefaultLayer = 0;
  static constexpr int kIgnoreRaycastLayer = 2;

  std::uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(std::uint32_t bits) : value(bits) {}
  constexpr operator std::uint32_t() const { return value; }

  constexpr bool contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (value >> layer) & 1u;
  }
  static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : LayerMask();
  }
  static constexpr LayerMask Everything() { return LayerMask(~0u); }
  static constexpr LayerMask Nothing() { return LayerMask(0u); }

  // -1 when no layer carries the name.
  static int NameToLayer(std::string_view name);
  // Empty when the layer has no name.
  static std::string LayerToName(int layer);
  // The mask of the named layers; names that no layer carries add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  // Names a layer (a name lives on one layer only: naming another layer moves it).
  static void SetLayerName(int layer, std::string_view name);
};

}  // namespace engine
