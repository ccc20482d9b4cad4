// The guide path from the player to the current step's target, a striped line that crawls
// and changes colour, and the minimap's path towards the pump.
#include "engine/render/line_renderer.h"
#include "engine/render/texture_gen.h"
#include "game/fuel/mini_map_path_handler.h"
#include "game/fuel/path_handler.h"
#include "kits/hud_navigation/mini_map.h"
#include "scenes/common/shapes.h"
#include "scenes/station/fuel_areas.h"

namespace scenes::station {

using namespace engine;

// Sets up two separate line objects, each with a handler that is given its line and the player's
// transform as the start. Without a player neither is made.
void buildGuidePaths(StationRefs& r) {
  if (!r.player) return;
  GameObject* guide = point("GuidePath", {});
  auto* line = guide->AddComponent<LineRenderer>();
  line->material = Material::Create("GuidePath", Color::white());
  line->material->unlit = true;
  line->material->transparent = true;
  line->material->mainTexture = textures::ArrowStrip(32, 1, Color::white());
  // Tiling repeats the arrows along the line instead of stretching one strip over its whole
  // length.
  line->textureMode = LineTextureMode::Tile;
  auto* path = guide->AddComponent<PathHandler>();
  path->path = line;
  path->StartPathWidth = 0.6f;
  path->EndPathWidth = 0.35f;
  path->StartPos = &r.player->transform();
  // Keeps the line above the paving's top at 0.05 and the painted marks at 0.065.
  path->y = 0.15f;
  path->rows = 1;
  path->columns = 4;
  path->framesPerSecond = 8;
  path->PathColor = {{1.0f, 0.85f, 0.1f, 1}, {0.3f, 0.9f, 1.0f, 1}, {0.4f, 1.0f, 0.4f, 1}};

  GameObject* mini = point("MiniMapPath", {});
  auto* miniLine = mini->AddComponent<LineRenderer>();
  miniLine->material = Material::Create("MiniMapPath", {0.3f, 0.8f, 1.0f, 0.6f});
  miniLine->material->unlit = true;
  // Needed for the colour's alpha of 0.6 to show.
  miniLine->material->transparent = true;
  auto* miniPath = mini->AddComponent<MiniMapPathHandler>();
  miniPath->path = miniLine;
  miniPath->StartPathWidth = miniPath->EndPathWidth = 0.25f;
  miniPath->StartPos = &r.player->transform();
  // The pipe and the navigation canvas are optional: without them EndPos and miniMap keep the
  // handler's own defaults, while the path object still exists.
  if (r.petrolPipe) miniPath->EndPos = &r.petrolPipe->transform();
  if (r.navigationCanvas) miniPath->miniMap = r.navigationCanvas->GetComponent<kits::MiniMap>();
}

}  // namespace scenes::station
