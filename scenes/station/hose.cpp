// The hose's curve, recomputed after everything has moved this frame.
#include "scenes/station/hose.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/render/material.h"

namespace scenes::station {

using namespace engine;

GS_NO_METHODS(Hose)

namespace {
constexpr int kPoints = 14;
}  // namespace

LineRenderer* Hose::line() { return gameObject().GetComponent<LineRenderer>(); }

void Hose::OnEnable() {
  if (!from && !fromName.empty())
    if (GameObject* go = GameObject::Find(fromName)) from = &go->transform();
}

void Hose::LateUpdate() {
  LineRenderer* l = line();
  if (!l) return;
  const bool shown = from && to && (!shownWith || shownWith->enabled());
  if (!shown) {
    l->setPositionCount(0);
    drawn_.reset();
    return;
  }
  const Vec3 a = from->position(), b = to->position();
  auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  if (drawn_ && l->positionCount() == kPoints && same(drawn_->a, a) && same(drawn_->b, b) &&
      same(drawn_->length, length))
    return;
  drawn_ = Drawn{a, b, length};
  const float d = Distance(a, b);
  // A parabola as long as the hose: sag s over a span d adds about 8 s^2 / 3d of length.
  const float slack = std::max(length - d, 0.0f);
  const float sag = std::clamp(std::sqrt(3.0f * std::max(d, 0.05f) * slack / 8.0f), 0.02f, 1.6f);
  l->setPositionCount(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    const float t = static_cast<float>(i) / (kPoints - 1);
    Vec3 p = a + (b - a) * t;
    p.y -= 4.0f * sag * t * (1 - t);
    p.y = std::max(p.y, 0.08f);  // it lies on the ground rather than going through it
    l->SetPosition(i, p);
  }
}

Hose* addHose(GameObject& holder, Transform* to, float length, float width) {
  auto* l = holder.AddComponent<LineRenderer>();
  static std::weak_ptr<Material> shared;
  auto m = shared.lock();
  if (!m) {
    m = Material::Create("Hose", {0.05f, 0.05f, 0.06f, 1});
    shared = m;
  }
  l->material = m;
  l->setWidth(width, width);
  auto* h = holder.AddComponent<Hose>();
  h->to = to;
  h->length = length;
  return h;
}

}  // namespace scenes::station
