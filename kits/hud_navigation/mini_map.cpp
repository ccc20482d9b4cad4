// Placing the minimap's markers and path dots.
#include "kits/hud_navigation/mini_map.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/layout.h"

namespace kits {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

// Each LateUpdate works out one projection from the map's current rectangle and hands it to every
// placing step, so the picture, ground, player, markers and dots agree within a frame. Ground,
// path and markers are layers under one view transform; that view alone is turned and shrunk,
// while its contents are placed in unturned map offsets. Element markers are matched with the
// registry on every update, whereas ground and dots are placed again only when something they
// depend on has changed. Layers come from Build or are made on first use.
GS_METHODS(MiniMap, {"clearPath", &MiniMap::clearPath})

namespace {

// A white arrow pointing up, to be tinted.
ui::SpriteRef arrowSprite() {
  constexpr int n = 32;
  auto s = ui::Sprite::Create("minimap_arrow", n, n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Rows run from the top: the tip at the top centre, the base notched in the middle.
      const float fx = (x + 0.5f) / n - 0.5f, fy = (y + 0.5f) / n;
      // The arrow widens evenly from its tip: halfway down, at fy 0.5, it reaches 0.225 to each
      // side.
      const float halfWidth = 0.45f * fy;
      const bool body = std::abs(fx) <= halfWidth && fy <= 0.95f;
      // The notch widens towards the base. At fy 0.9 it removes everything within 0.24 of the
      // middle, leaving two legs that reach out to 0.405.
      const bool notch = fy > 0.7f && std::abs(fx) < (fy - 0.7f) * 1.2f;
      if (body && !notch) s->setPixel(x, y, engine::Color::white());
    }
  }
  return s;
}

ui::SpriteRef spriteOr(const char* name, ui::SpriteRef (*make)()) {
  // The generator is registered only while the name is unknown, so a sprite already registered
  // under it is used instead.
  if (!ui::Sprites::has(name)) ui::Sprites::addProcedural(name, make);
  return ui::Sprites::get(name);
}

GameObject* widget(const std::string& name, engine::Transform& parent) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  go->AddComponent<ui::RectTransform>();
  return go;
}

GameObject* layer(const std::string& name, engine::Transform& parent) {
  GameObject* go = widget(name, parent);
  go->GetComponent<ui::RectTransform>()->stretch();
  return go;
}

// A marker's turn for a world direction as the map draws it, its two axes scaled apart.
float headingOnMap(const MapProjection& m, Vec3 f) {
  const float w = m.worldMax.x - m.worldMin.x, h = m.worldMax.y - m.worldMin.y;
  if (w <= 0 || h <= 0) return markerTurnFor(f);
  // Scaling the direction like the map keeps the arrow parallel to the drawn movement. With a 100
  // by 100 world on a 200 by 100 map, the direction (1, 1) becomes (2, 1) and the turn about -63
  // degrees instead of -45.
  return markerTurnFor({f.x * m.mapSize.x / w, 0, f.z * m.mapSize.y / h});
}

void placeAt(GameObject& go, Vec2 p) {
  // Only x and y belong to the map; the depth the object already had is kept.
  const Vec3 old = go.transform().localPosition();
  go.transform().setLocalPosition({p.x, p.y, old.z});
}

}  // namespace

ui::RectTransform* MiniMap::area() const {
  if (auto* a = mapArea.get()) return a;
  return GetComponent<ui::RectTransform>();
}

MapProjection MiniMap::projection() const {
  MapProjection m;
  m.worldMin = worldMin;
  m.worldMax = worldMax;
  if (ui::RectTransform* a = area()) {
    ui::Placement p;
    // The laid-out size is preferred, since sizeDelta need not equal the real size of a stretched
    // rectangle; it serves when no placement is available.
    m.mapSize = ui::PlacementOf(a->gameObject(), p) ? Vec2{p.local.w, p.local.h} : a->sizeDelta;
  }
  return m;
}

Vec2 MiniMap::mapPosition(Vec3 world) const { return projection().toMap(world); }

engine::Transform* MiniMap::view() {
  if (!view_) {
    ui::RectTransform* a = area();
    if (!a) return nullptr;
    view_ = &layer("MiniMapView", a->transform())->transform();
  }
  return view_.get();
}

bool MiniMap::ensureLayers() {
  engine::Transform* v = view();
  if (!v) return false;
  if (!pathLayer_) pathLayer_ = &layer("Path", *v)->transform();
  if (!markerLayer_) markerLayer_ = &layer("Markers", *v)->transform();
  return true;
}

void MiniMap::turnPicture(const MapProjection& m) {
  engine::Transform* p = player.get();
  const bool turning = turnWithPlayer && p;
  // The picture turns opposite to the heading: facing east the heading is -90, so the picture
  // turns +90 and east points up.
  turn_ = turning ? -headingOnMap(m, p->forward()) : 0.0f;
  // Turned by any angle, the picture fits inside the map once its diagonal does across the
  // map's shorter side.
  const float diagonal = std::sqrt(m.mapSize.x * m.mapSize.x + m.mapSize.y * m.mapSize.y);
  // A 200 by 200 map has a diagonal of about 283, giving a scale of about 0.71. A map with no size
  // keeps scale 1, which avoids dividing by zero.
  const float s = turning && diagonal > 0 ? std::min(m.mapSize.x, m.mapSize.y) / diagonal : 1.0f;
  view_->setLocalRotation(engine::Quat::AngleAxis(turn_, Vec3::forward()));
  view_->setLocalScale({s, s, 1});
}

void MiniMap::LateUpdate() {
  // A switched-off map costs nothing; it catches up when shown again.
  if (auto* canvas = gameObject().GetComponentInParent<ui::Canvas>(); canvas && !canvas->enabled()) return;
  // The steps below dereference the view and layer handles without checking them, so none may run
  // before this succeeds.
  if (!ensureLayers()) return;
  const MapProjection m = projection();
  turnPicture(m);
  placeGround(m);
  placePlayer(m);
  syncMarkers(m);
  placeDots(m);
}

void MiniMap::placePlayer(const MapProjection& m) {
  ui::RectTransform* marker = playerMarker.get();
  engine::Transform* p = player.get();
  if (!marker) return;
  GameObject& go = marker->gameObject();
  if (!p) {
    if (go.activeSelf()) go.SetActive(false);
    return;
  }
  if (!go.activeSelf()) go.SetActive(true);
  // A player outside the world rectangle stays visible at the nearest edge; with margin 0 the
  // marker's centre may lie on the edge itself.
  placeAt(go, m.clampInside(m.toMap(p->position()), 0));
  // For a marker inside a view that turns with the player, this rotation and the view's cancel
  // out, so the arrow points up.
  go.transform().setLocalRotation(engine::Quat::AngleAxis(headingOnMap(m, p->forward()), Vec3::forward()));
}

void MiniMap::syncMarkers(const MapProjection& m) {
  // Markers of destroyed elements go with them.
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->element) {
      if (GameObject* g = it->marker.get()) engine::Destroy(g);
      it = entries_.erase(it);
    } else {
      // Cleared for every entry first: an element that still exists but is no longer in the
      // registry stays unseen, and its marker is hidden rather than destroyed.
      it->seen = false;
      ++it;
    }
  }
  for (NavigationElement* e : NavigationRegistry::get().elements()) {
    // Keys are plain addresses. Entries of destroyed elements were dropped above, so a new element
    // at a reused address cannot pick up an old marker.
    auto it = std::find_if(entries_.begin(), entries_.end(), [e](const Entry& x) { return x.key == e; });
    // A marker destroyed from outside while its element lives is replaced by a new entry.
    if (it == entries_.end() || !it->marker) {
      if (it != entries_.end()) entries_.erase(it);
      GameObject* g = widget(e->gameObject().name() + " marker", *markerLayer_);
      Entry fresh;
      fresh.element = e;
      fresh.key = e;
      fresh.marker = g;
      fresh.image = g->AddComponent<ui::Image>();
      fresh.image->raycastTarget = false;  // the map never blocks the controls under it
      entries_.push_back(fresh);
      it = entries_.end() - 1;
    }
    Entry& entry = *it;
    GameObject& g = *entry.marker;
    ui::Image& img = *entry.image;
    if (!dotSprite_) dotSprite_ = ui::Sprites::get("circle");
    img.sprite = e->sprite ? e->sprite : dotSprite_;
    img.color = e->color;
    g.GetComponent<ui::RectTransform>()->sizeDelta = e->size;
    Vec2 at = m.toMap(e->transform().position());
    // Half the longer side keeps a clamped marker wholly inside: a 20 by 12 marker on a map 200
    // wide stops at 90 from the centre.
    const float margin = 0.5f * std::max(e->size.x, e->size.y);
    // Visibility is decided from the true position, before clamping; an element that clamps to the
    // edge is always shown.
    entry.seen = m.inside(at) || e->clampToEdge;
    if (e->clampToEdge) at = m.clampInside(at, margin);
    placeAt(g, at);
    const float turn = e->showHeading ? markerTurnFor(e->transform().forward()) : 0.0f;
    g.transform().setLocalRotation(engine::Quat::AngleAxis(turn, Vec3::forward()));
  }
  // One pass at the end also reaches entries the registry loop did not visit, and it touches only
  // markers whose state changes.
  for (Entry& entry : entries_)
    if (GameObject* g = entry.marker.get(); g && g->activeSelf() != entry.seen) g->SetActive(entry.seen);
}

engine::GameObject* MiniMap::addGround(const std::string& name, Vec2 minXZ, Vec2 maxXZ, engine::Color color,
                                       const std::string& sprite) {
  if (!groundLayer_) {
    engine::Transform* v = view();
    if (!v) return nullptr;
    groundLayer_ = &layer("Ground", *v)->transform();  // a map built elsewhere
  }
  GameObject* go = widget(name, *groundLayer_);
  auto* img = go->AddComponent<ui::Image>();
  img->sprite = ui::Sprites::get(sprite);
  img->color = color;
  img->raycastTarget = false;
  ground_.push_back({go->GetComponent<ui::RectTransform>(), minXZ, maxXZ});
  // The new piece is placed at once instead of waiting for the next update. The piece count has
  // changed, so placeGround does not return early.
  placeGround(projection());
  return go;
}

void MiniMap::placeGround(const MapProjection& m) {
  // Comparing the count is enough to notice new pieces because ground_ only grows and the stored
  // corners are not altered.
  if (groundPlaced_ && groundPlaced_->m == m && groundPlaced_->pieces == ground_.size()) return;
  groundPlaced_ = GroundPlaced{m, ground_.size()};
  for (const Ground& g : ground_) {
    ui::RectTransform* r = g.rect.get();
    if (!r) continue;
    // Cut to the map's rectangle: the picture never spills past the map's edge.
    const Vec2 lo{std::max(std::min(g.min.x, g.max.x), m.worldMin.x), std::max(std::min(g.min.y, g.max.y), m.worldMin.y)};
    const Vec2 hi{std::min(std::max(g.min.x, g.max.x), m.worldMax.x), std::min(std::max(g.min.y, g.max.y), m.worldMax.y)};
    // In a world from 0 to 100, a piece from 80 to 130 is cut to 80 to 100, while one from 110 to
    // 130 ends with lo above hi and is hidden.
    const bool shown = lo.x < hi.x && lo.y < hi.y;
    if (r->gameObject().activeSelf() != shown) r->gameObject().SetActive(shown);
    if (!shown) continue;
    const Vec2 a = m.toMap({lo.x, 0, lo.y}), b = m.toMap({hi.x, 0, hi.y});
    r->sizeDelta = {std::abs(b.x - a.x), std::abs(b.y - a.y)};
    placeAt(r->gameObject(), {0.5f * (a.x + b.x), 0.5f * (a.y + b.y)});
  }
}

// Dots are sampled once, in world space, so a change of pathDotSpacing or maxPathDots shows only
// after the next setPath.
void MiniMap::setPath(const std::vector<Vec3>& points) { samplePath(points, pathDotSpacing, maxPathDots, dots_); }

// Only the points go here; the next placeDots hides the pooled objects.
void MiniMap::clearPath() { dots_.clear(); }

void MiniMap::placeDots(const MapProjection& m) {
  // The pool grows to the longest path shown so far and is never trimmed, so later paths reuse its
  // objects.
  while (dotPool_.size() < dots_.size()) {
    GameObject* g = widget("PathDot", *pathLayer_);
    auto* img = g->AddComponent<ui::Image>();
    if (!dotSprite_) dotSprite_ = ui::Sprites::get("circle");
    img->sprite = dotSprite_;
    img->raycastTarget = false;
    dotPool_.push_back(g);
  }
  // Dots are compared by value, so setting a path that samples to the same points moves nothing.
  if (dotsPlaced_ && dotsPlaced_->m == m && dotsPlaced_->pool == dotPool_.size() && dotsPlaced_->dots == dots_ &&
      dotsPlaced_->size == pathDotSize && dotsPlaced_->color == pathColor)
    return;
  dotsPlaced_ = DotsPlaced{m, dots_, dotPool_.size(), pathDotSize, pathColor};
  // The loop covers the whole pool, not just the path: after a path of 40 dots, one of 25 must
  // hide the other 15.
  for (size_t i = 0; i < dotPool_.size(); ++i) {
    GameObject* g = dotPool_[i].get();
    if (!g) continue;
    bool show = false;
    if (i < dots_.size()) {
      const Vec2 at = m.toMap(dots_[i]);
      // A dot off the map is hidden, not clamped, as clamping would pile the rest of the path up
      // along the edge.
      show = m.inside(at);
      placeAt(*g, at);
      g->GetComponent<ui::RectTransform>()->sizeDelta = pathDotSize;
      g->GetComponent<ui::Image>()->color = pathColor;
    }
    if (g->activeSelf() != show) g->SetActive(show);
  }
}

GameObject* MiniMap::markerOf(const NavigationElement& e) const {
  for (const Entry& x : entries_)
    if (x.key == &e) return x.marker.get();
  return nullptr;
}

void MiniMap::OnDestroy() { entries_.clear(); }

MiniMap* MiniMap::Build(ui::Canvas& canvas, Vec2 size, float margin) {
  engine::Runtime::BuildScope scope(engine::Runtime::current());
  GameObject& root = canvas.gameObject();
  auto* map = root.AddComponent<MiniMap>();

  GameObject* bg = widget("MiniMap", root.transform());
  auto* rect = bg->GetComponent<ui::RectTransform>();
  // Anchored to the top-right corner, the map needs negative offsets to move inwards by the
  // margin.
  rect->place({1, 1}, size, {-margin, -margin});
  auto* bgImage = bg->AddComponent<ui::Image>();
  bgImage->sprite = ui::Sprites::get("rounded");
  bgImage->color = engine::Color(0.12f, 0.16f, 0.14f, 0.75f);
  bgImage->raycastTarget = false;
  // This must be set before view is called; otherwise area would fall back to the canvas object's
  // own rectangle and the view would be created there.
  map->mapArea = rect;
  engine::Transform& v = *map->view();
  // Creation order is drawing order: ground lowest, then path, then markers, with the player's
  // marker added after them on top.
  map->groundLayer_ = &layer("Ground", v)->transform();
  map->pathLayer_ = &layer("Path", v)->transform();
  map->markerLayer_ = &layer("Markers", v)->transform();

  GameObject* me = widget("PlayerMarker", v);
  me->GetComponent<ui::RectTransform>()->sizeDelta = {22, 22};
  auto* meImage = me->AddComponent<ui::Image>();
  meImage->sprite = spriteOr("minimap_arrow", &arrowSprite);
  meImage->color = engine::Color(1, 1, 1, 1);
  meImage->raycastTarget = false;
  // The player itself is left for the caller to assign; until then placePlayer keeps this marker
  // hidden.
  map->playerMarker = me->GetComponent<ui::RectTransform>();
  return map;
}

}  // namespace kits
