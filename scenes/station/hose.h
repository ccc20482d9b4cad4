// A hose hanging between two points: a line that sags when there is slack and runs straight
// when pulled tight. It shows only while the end it hangs from is on show.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"

namespace scenes::station {

class Hose : public engine::Component {
  GS_COMPONENT(Hose)
 public:
  engine::Handle<engine::Transform> from;  // where it leaves the pump or the tank
  std::string fromName;                    // found by name when `from` is not set (a spawned car's nozzle)
  engine::Handle<engine::Transform> to;    // the tool's inlet
  engine::Handle<engine::MeshRenderer> shownWith;  // hidden while this one is hidden
  float length = 3.0f;                     // metres of hose

  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::LineRenderer* line();
  // The ends and length the line was last drawn for: a hose hanging still is not redrawn.
  struct Drawn {
    engine::Vec3 a, b;
    float length;
  };
  std::optional<Drawn> drawn_;
};

// The hose on `holder` (a part of the tool): a black line of `segments` points.
Hose* addHose(engine::GameObject& holder, engine::Transform* to, float length, float width = 0.035f);

}  // namespace scenes::station
