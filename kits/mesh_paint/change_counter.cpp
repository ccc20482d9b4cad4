// Reads the running count the mask keeps; nothing is scanned here.
#include "kits/mesh_paint/change_counter.h"

#include "engine/core/game_object.h"
#include "kits/mesh_paint/paintable_texture.h"

namespace kits {

// Passes on the figures of the mask beside it, looking the texture up on each call instead of
// keeping a pointer.
GS_NO_METHODS(ChangeCounter)

const PaintableTexture* ChangeCounter::texture() const { return GetComponent<PaintableTexture>(); }

float ChangeCounter::ratio() const {
  const PaintableTexture* t = texture();
  return t && t->mask() ? t->mask()->changedFraction() : 0.0f;
}

int ChangeCounter::changed() const {
  const PaintableTexture* t = texture();
  return t && t->mask() ? t->mask()->changedTexels() : 0;
}

// Zero means either no mask yet or a mask where nothing counts, so check before dividing.
int ChangeCounter::total() const {
  const PaintableTexture* t = texture();
  return t && t->mask() ? t->mask()->countedTexels() : 0;
}

}  // namespace kits
