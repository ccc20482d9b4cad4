// Sprite upload with mipmaps, so small crosshairs and markers drawn from big shapes stay smooth.
#define GL_GLEXT_PROTOTYPES
#include "desktop/ui/ui_textures.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace desktop {
namespace {

// Keeps one GL texture per sprite id and uploads pixels just when the sprite's version or size has
// changed. get() decides between new storage and an update in place, collect() frees the textures
// of sprites that are gone, and clear() frees them all. Each of these needs the GL context
// current.
void upload(const engine::ui::Sprite& s, unsigned texture, bool fresh) {
  // Saved and put back at the end, so that GL code elsewhere finds its binding and unpack settings
  // unchanged.
  GLint oldTexture = 0, oldAlign = 0, oldRow = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTexture);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlign);
  glGetIntegerv(GL_UNPACK_ROW_LENGTH, &oldRow);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows of 4-byte pixels are always multiples of 4, so this alignment adds no padding; row length
  // 0 means rows follow each other directly.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (fresh) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.width, s.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 s.pixels().data());
  } else {
    // Updating in place is valid because `fresh` is false only when the size is unchanged.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    s.pixels().data());
  }
  // The smaller levels derive from level 0 and would show the old picture if not rebuilt.
  glGenerateMipmap(GL_TEXTURE_2D);
  glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlign);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, oldRow);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(oldTexture));
}

}  // namespace

unsigned UiTextures::get(const engine::ui::SpriteRef& sprite) {
  // Zero is never a texture name in use, so callers take it to mean there is nothing to draw.
  if (!sprite || sprite->width <= 0 || sprite->height <= 0 || sprite->pixels().empty()) return 0;
  Entry& e = entries_[sprite->id()];
  // A change of size, say from 64 by 64 to 128 by 64, gets new storage under the same GL name.
  bool fresh = e.texture == 0 || e.width != sprite->width || e.height != sprite->height;
  if (e.texture == 0) {
    GLuint t = 0;
    glGenTextures(1, &t);
    e.texture = t;
  }
  if (fresh || e.version != sprite->version()) {
    upload(*sprite, e.texture, fresh);
    e.sprite = sprite;
    e.version = sprite->version();
    e.width = sprite->width;
    e.height = sprite->height;
  }
  return e.texture;
}

void UiTextures::collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The cache does not keep sprites alive; an expired reference shows that the last owner has
    // let go.
    if (it->second.sprite.expired()) {
      GLuint t = it->second.texture;
      glDeleteTextures(1, &t);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void UiTextures::clear() {
  for (auto& [id, e] : entries_) {
    GLuint t = e.texture;
    glDeleteTextures(1, &t);
  }
  // Forgetting the deleted names makes a later get() upload afresh.
  entries_.clear();
}

// Without a context nothing can be freed; the driver takes the textures with the context.
UiTextures::~UiTextures() = default;

}  // namespace desktop
