// The minimap: a background image standing for a rectangle of the world seen from above
// (north, +z, up, or turned so that the player's heading points up), the player's marker at
// the player's place and heading, a marker for every navigation element switched on, and
// the guide path as small dots. It updates only while its canvas is enabled; the game
// switches the whole canvas.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "kits/hud_navigation/map_projection.h"
#include "kits/hud_navigation/navigation_element.h"

namespace kits {

class MiniMap : public engine::Component {
  GS_COMPONENT(MiniMap)
 public:
  engine::Handle<engine::Transform> player;
  engine::Vec2 worldMin{0, 0};      // x, z
  engine::Vec2 worldMax{100, 100};  // x, z
  // The background; markers and dots are placed inside it. Empty: this object's own rect.
  engine::Handle<engine::ui::RectTransform> mapArea;
  engine::Handle<engine::ui::RectTransform> playerMarker;
  float pathDotSpacing = 2.0f;  // metres
  int maxPathDots = 150;
  engine::Vec2 pathDotSize{6, 6};
  engine::Color pathColor{0.3f, 0.8f, 1.0f, 0.9f};
  // The picture turns about the map's centre so the player's heading points up, shrunk so
  // that its corners stay inside the map whatever the turn.
  bool turnWithPlayer = false;

  // The guide path, as world points along the ground; replaces the one shown.
  void setPath(const std::vector<engine::Vec3>& points);
  void clearPath();
  const std::vector<engine::Vec3>& pathDots() const { return dots_; }

  // Where a world point falls on the map: an offset from its centre in UI units, before the
  // picture's turn.
  engine::Vec2 mapPosition(engine::Vec3 world) const;
  // The picture's turn now (degrees, counter-clockwise; 0 when north is up).
  float pictureTurn() const { return turn_; }
  // Draws a rectangle of the ground plan (x, z corners) under the path and the markers, in
  // the order added (later ones on top): the map's picture of the place.
  engine::GameObject* addGround(const std::string& name, engine::Vec2 minXZ, engine::Vec2 maxXZ,
                                engine::Color color, const std::string& sprite = "white");
  // The marker showing an element, or null when it has none yet.
  engine::GameObject* markerOf(const NavigationElement& e) const;

  void LateUpdate() override;
  void OnDestroy() override;

  // Builds a map of `size` UI units in the top-right corner of `canvas`, `margin` from
  // its edges, with the MiniMap on the canvas's object.
  static MiniMap* Build(engine::ui::Canvas& canvas, engine::Vec2 size = {220, 220}, float margin = 16);

 private:
  struct Entry {
    engine::Handle<NavigationElement> element;
    const NavigationElement* key = nullptr;
    engine::Handle<engine::GameObject> marker;
    engine::Handle<engine::ui::Image> image;
    bool seen = false;
  };

  MapProjection projection() const;
  engine::ui::RectTransform* area() const;
  bool ensureLayers();
  engine::Transform* view();
  void turnPicture(const MapProjection& m);
  void placePlayer(const MapProjection& m);
  void syncMarkers(const MapProjection& m);
  void placeDots(const MapProjection& m);

  struct Ground {
    engine::Handle<engine::ui::RectTransform> rect;
    engine::Vec2 min, max;
  };
  void placeGround(const MapProjection& m);

  engine::Handle<engine::Transform> view_;  // holds everything that turns
  float turn_ = 0;
  engine::Handle<engine::Transform> groundLayer_;
  std::vector<Ground> ground_;
  engine::Handle<engine::Transform> pathLayer_;
  engine::Handle<engine::Transform> markerLayer_;
  std::vector<Entry> entries_;
  std::vector<engine::Vec3> dots_;
  std::vector<engine::Handle<engine::GameObject>> dotPool_;
  engine::ui::SpriteRef dotSprite_;
  // What the ground pieces and the dots were last placed for; while it holds, placing them
  // again would set every value they already have.
  struct GroundPlaced {
    MapProjection m;
    size_t pieces = 0;
  };
  std::optional<GroundPlaced> groundPlaced_;
  struct DotsPlaced {
    MapProjection m;
    std::vector<engine::Vec3> dots;
    size_t pool = 0;
    engine::Vec2 size;
    engine::Color color;
  };
  std::optional<DotsPlaced> dotsPlaced_;
};

}  // namespace kits
