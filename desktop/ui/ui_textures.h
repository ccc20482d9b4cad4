// GL textures of sprites: uploaded once, again when a sprite's pixels change, freed when
// the sprite is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/ui/sprite.h"

namespace desktop {

class UiTextures {
 public:
  // A GL texture name for the sprite (0 if it has no pixels).
  unsigned get(const engine::ui::SpriteRef& sprite);
  void collect();  // frees the textures of sprites nobody holds any more
  void clear();    // frees everything; the context must be current
  ~UiTextures();

 private:
  struct Entry {
    std::weak_ptr<engine::ui::Sprite> sprite;
    unsigned texture = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;
  };
  std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace desktop
