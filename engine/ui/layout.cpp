// Layout: anchors, pivot, size, position, turn and scale, parent by parent.
#include "engine/ui/layout.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// The turn about the screen's axis: the angle of the rotated x axis in the xy plane.
float zDegrees(const Transform& t) {
  Vec3 x = t.localRotation() * Vec3::right();
  // An x axis turned to point straight along z leaves no direction in the xy plane, so the angle
  // is taken as 0 instead of one made from rounding noise.
  if (std::fabs(x.x) < 1e-6f && std::fabs(x.y) < 1e-6f) return 0;
  return std::atan2(x.y, x.x) * kRad2Deg;
}

}  // namespace

float ScaleFactor(const Canvas& root) {
  const auto* scaler = root.GetComponent<CanvasScaler>();
  float f = scaler ? scaler->scaleFor(static_cast<float>(Screen::width()),
                                      static_cast<float>(Screen::height()))
                   : 1.0f;
  // Callers divide the screen size by this factor, so a result that is not positive falls back to
  // 1.
  return f > 0 ? f : 1.0f;
}

Placement RootPlacement(const Canvas& root) {
  Placement p;
  if (root.renderMode == RenderMode::ScreenSpaceOverlay) {
    float f = ScaleFactor(root);
    // On a 2560x1440 screen with a factor of 2 the canvas is 1280x720 units and its rectangle
    // starts at (-640, -360), which puts the origin at the screen's centre. toCanvas stays the
    // identity.
    float w = Screen::width() / f, h = Screen::height() / f;
    p.local = {-w * 0.5f, -h * 0.5f, w, h};
  } else {
    const auto* rt = root.GetComponent<RectTransform>();
    Vec2 size = rt ? rt->sizeDelta : Vec2{100, 100};
    Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    p.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }
  return p;
}

Affine2 CanvasToScreen(const Canvas& root) {
  // With f = 2 on a 2560x1440 screen, canvas point (640, 360) maps to x = 2 * 640 + 1280 = 2560
  // and y = -2 * 360 + 720 = 0, the top-right corner.
  float f = ScaleFactor(root);
  // Canvas origin at the screen centre; y flips.
  return {f, 0, 0, -f, Screen::width() * 0.5f, Screen::height() * 0.5f};
}

Placement ChildPlacement(const Placement& parent, const GameObject& child) {
  const auto* rt = child.GetComponent<RectTransform>();
  // These defaults make a plain object span its parent exactly, though its own local position,
  // turn and scale still apply below.
  Vec2 aMin = rt ? rt->anchorMin : Vec2{0, 0};
  Vec2 aMax = rt ? rt->anchorMax : Vec2{1, 1};
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  Vec2 sizeDelta = rt ? rt->sizeDelta : Vec2{0, 0};
  const Transform& t = child.transform();
  Vec3 lp = t.localPosition();
  Vec3 ls = t.localScale();

  const Rect& pr = parent.local;
  Vec2 lo{pr.x + pr.w * aMin.x, pr.y + pr.h * aMin.y};
  Vec2 hi{pr.x + pr.w * aMax.x, pr.y + pr.h * aMax.y};
  // Parent 200 wide from x = -100, anchors 0 and 1, sizeDelta -20, pivot 0.5: span is 200, size
  // 180, the pivot lands at 0 and the local rectangle runs from -90 to 90.
  Vec2 span = hi - lo;
  Vec2 size = span + sizeDelta;
  Vec2 at{lo.x + span.x * pivot.x + lp.x, lo.y + span.y * pivot.y + lp.y};

  Placement p;
  p.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  // The product applies right to left: scale, then turn, then move. As the local rectangle has its
  // pivot at the origin, scale and turn both happen about the pivot; another order would swing or
  // shift the widget.
  Affine2 local = Affine2::translate(at);
  if (float deg = zDegrees(t); deg != 0) local = local * Affine2::rotate(deg);
  local = local * Affine2::scale({ls.x, ls.y});
  p.toCanvas = parent.toCanvas * local;
  return p;
}

Canvas* RootCanvasOf(const GameObject& go) {
  Canvas* root = nullptr;
  // The walk does not stop at the first canvas: each one found higher up replaces the last, so a
  // nested canvas is placed like an ordinary child.
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

bool PlacementOf(const GameObject& go, Placement& out) {
  Canvas* root = RootCanvasOf(go);
  if (!root) return false;
  if (&root->gameObject() == &go) {
    out = RootPlacement(*root);
    return true;
  }
  Placement parent;
  // A root exists and is not this object, so there is a parent to recurse into. The recursion ends
  // at the root canvas, and placements are then composed from there downwards.
  if (!PlacementOf(go.transform().parent()->gameObject(), parent)) return false;
  out = ChildPlacement(parent, go);
  return true;
}

bool IsVisible(const GameObject& go) {
  if (!go.activeInHierarchy()) return false;
  Canvas* root = nullptr;
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) {
      if (!c->enabled()) return false;
      root = c;
    }
  if (!root) return false;
  Placement p;
  // The result can be ignored because a root canvas was found just above.
  PlacementOf(go, p);
  if (p.toCanvas.degenerate()) return false;
  if (root->renderMode == RenderMode::WorldSpace) {
    // The root's own scale is not part of toCanvas, which starts as the identity at the root, so a
    // world-space canvas flattened to zero has to be caught here.
    Vec3 s = root->transform().lossyScale();
    return s.x != 0 && s.y != 0;
  }
  return true;
}

std::array<Vec2, 4> ScreenQuad(const GameObject& go) {
  Canvas* root = RootCanvasOf(go);
  Placement p;
  if (!root || root->renderMode != RenderMode::ScreenSpaceOverlay || !PlacementOf(go, p))
    return {};
  Affine2 m = CanvasToScreen(*root) * p.toCanvas;
  const Rect& r = p.local;
  return {m.apply({r.x, r.y}), m.apply({r.xMax(), r.y}), m.apply({r.xMax(), r.yMax()}),
          m.apply({r.x, r.yMax()})};
}

Rect ScreenRect(const GameObject& go) {
  auto q = ScreenQuad(go);
  float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
  // A turned widget's corners are no longer the extremes in a fixed order, so all four are
  // compared. Four zero points give an empty box at (0, 0).
  for (const Vec2& v : q) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool ScreenToLocal(const GameObject& go, Vec2 screen, Vec2& local) {
  Canvas* root = RootCanvasOf(go);
  Placement p;
  if (!root || root->renderMode != RenderMode::ScreenSpaceOverlay || !PlacementOf(go, p))
    return false;
  Affine2 inv;
  // A zero scale on the way has no inverse, and `local` is then left untouched.
  if (!(CanvasToScreen(*root) * p.toCanvas).inverse(inv)) return false;
  local = inv.apply(screen);
  return true;
}

std::array<Vec3, 4> WorldCorners(const GameObject& go) {
  Canvas* root = RootCanvasOf(go);
  Placement p;
  if (!root || root->renderMode != RenderMode::WorldSpace || !PlacementOf(go, p)) return {};
  const Transform& ct = root->transform();
  const Rect& r = p.local;
  auto w = [&](Vec2 c) {
    Vec2 v = p.toCanvas.apply(c);
    // The widget lies in the canvas's plane, z = 0, and the root's transform then adds its world
    // position, turn and scale.
    return ct.TransformPoint({v.x, v.y, 0});
  };
  return {w({r.x, r.y}), w({r.xMax(), r.y}), w({r.xMax(), r.yMax()}), w({r.x, r.yMax()})};
}

}  // namespace engine::ui
