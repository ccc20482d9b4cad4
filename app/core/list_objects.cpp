// The object listing.
#include "app/core/list_objects.h"

#include <cstdio>

#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace app {
namespace {

void listOne(const engine::GameObject& go, int depth, std::string& out) {
  char where[96];
  const engine::ui::Canvas* root = engine::ui::RootCanvasOf(go);
  // Objects without a root canvas, and those on canvases of other render modes, get their world
  // position instead.
  if (root && root->renderMode == engine::ui::RenderMode::ScreenSpaceOverlay) {
    const engine::Vec2 c = engine::ui::ScreenRect(go).center();
    std::snprintf(where, sizeof where, "screen (%.0f, %.0f)", c.x, c.y);
  } else {
    const engine::Vec3 p = go.transform().position();
    std::snprintf(where, sizeof where, "at (%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  }
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += go.name() + "  tag " + go.tag() + "  " + where;
  // Looks at the object's own switch only: a child of a switched-off parent is not marked unless
  // it is off itself.
  if (!go.activeSelf()) out += "  inactive";
  out += '\n';
  // Goes down the tree depth first, so children directly follow their parent.
  for (const engine::Transform* child : go.transform().children()) listOne(child->gameObject(), depth + 1, out);
}

}  // namespace

std::string listObjects(const engine::Runtime& rt) {
  const auto all = rt.objects();
  std::string out = "scene " + rt.activeSceneName() + ": " + std::to_string(all.size()) + " objects\n";
  // Starts from the objects without a parent; the rest are reached through theirs, so they are not
  // listed twice.
  for (const engine::GameObject* go : all)
    if (!go->transform().parent()) listOne(*go, 0, out);
  return out;
}

}  // namespace app
