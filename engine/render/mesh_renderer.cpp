// Mesh renderer: material ownership (registration lives with the render world).
#include "engine/render/mesh_renderer.h"

namespace engine {

GS_NO_METHODS(MeshRenderer)

Material& MeshRenderer::ownMaterial() {
  if (!ownsMaterial_ || !material) {
    material = material ? material->clone() : Material::Create("Material");
    ownsMaterial_ = true;
  }
  return *material;
}

}  // namespace engine
