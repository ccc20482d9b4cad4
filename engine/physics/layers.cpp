// The layer name registry.
#include "engine/physics/layers.h"

#include <array>

#include "engine/core/assert.h"

namespace engine {
namespace {

// Keeps layer names in one table, built on first use and shared by the functions below. Lookups
// scan it from layer 0, and an empty string marks a layer without a name. SetLayerName clears a
// name from its old layer before writing it to the new one, so a lookup has one match at most.
std::array<std::string, LayerMask::kLayerCount>& names() {
  static std::array<std::string, LayerMask::kLayerCount> table = [] {
    std::array<std::string, LayerMask::kLayerCount> t;
    t[LayerMask::kDefaultLayer] = "Default";
    t[LayerMask::kIgnoreRaycastLayer] = "Ignore Raycast";
    return t;
  }();
  return table;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Without this test an empty name would match the first unnamed slot, layer 1 in the initial
  // table.
  if (name.empty()) return -1;
  auto& t = names();
  for (int i = 0; i < kLayerCount; ++i)
    if (t[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return names()[static_cast<size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> list) {
  LayerMask m;
  for (std::string_view n : list)
    if (int l = NameToLayer(n); l >= 0) m.value |= 1u << l;
  return m;
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
  GS_ASSERT(layer >= 0 && layer < kLayerCount, "a layer is a number from 0 to 31");
  auto& t = names();
  // An empty name skips the sweep, so it unnames this layer only.
  if (!name.empty())
    for (auto& n : t)
      if (n == name) n.clear();
  t[static_cast<size_t>(layer)] = std::string(name);
}

}  // namespace engine
