// How much of the PaintableTexture on the same object has changed: the share of its
// counted texels painted past the threshold, kept up to date by every stroke.
#pragma once

#include "engine/core/component.h"

namespace kits {

class PaintableTexture;

class ChangeCounter : public engine::Component {
  GS_COMPONENT(ChangeCounter)

 public:
  // 0..1; 0 while there is no texture or nothing has been built.
  float ratio() const;
  int changed() const;
  int total() const;

 private:
  const PaintableTexture* texture() const;
};

}  // namespace kits
