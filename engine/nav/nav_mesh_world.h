// The navigation service: builds the mesh from the scene's markers, answers path queries
// and moves the agents once per frame.
#pragma once

#include <filesystem>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_types.h"

namespace engine {

namespace nav_detail {
class DetourMesh;
}
class NavMeshAgent;

class NavMeshWorld : public System {
 public:
  explicit NavMeshWorld(Runtime& rt);
  ~NavMeshWorld() override;

  // Read at every build.
  NavBuildSettings settings;

  // Builds from the active NavWalkable and NavObstacle markers now present, replacing any
  // mesh; agents move onto the new one at their next step. Queries build on first use, so
  // call this only to rebuild after markers changed. False (and an error line) when no
  // mesh could be made; queries then fail until the next build.
  bool build();
  bool isBuilt() const { return mesh_ != nullptr; }
  // Where built meshes are kept between runs, by what they were built from (see
  // detour_mesh.h); empty, the default, keeps none. The game keeps them in its data folder.
  static const std::filesystem::path& diskCacheFolder();
  static void setDiskCacheFolder(std::filesystem::path folder);
  int polygonCount() const;

  // A path along the walkable ground. Points off the mesh snap to the nearest mesh point;
  // a cut-off goal gives a partial path to the nearest reachable point. True when `out`
  // holds at least one corner.
  bool calculatePath(Vec3 from, Vec3 to, NavPath& out);
  // The mesh point nearest to `p`, if one lies within `maxDistance`.
  bool samplePosition(Vec3 p, float maxDistance, Vec3& hit);

  void update() override;
  void sceneUnloaded() override;

 private:
  friend class NavMeshAgent;
  // The mesh, built now if it was never tried since the last scene load.
  nav_detail::DetourMesh* mesh();
  std::uint64_t meshVersion() const { return version_; }
  void add(NavMeshAgent* agent);
  void remove(NavMeshAgent* agent);

  Runtime& rt_;
  std::unique_ptr<nav_detail::DetourMesh> mesh_;
  bool tried_ = false;
  std::uint64_t version_ = 1;
  std::vector<NavMeshAgent*> agents_;
  // The last few answers: guide lines ask the same question every frame while their ends
  // stand still, and the answer only changes with the ends or the mesh.
  struct Answer {
    Vec3 from, to;
    std::uint64_t meshVersion = 0;
    bool ok = false;
    NavPath path;
  };
  static constexpr std::size_t kRememberedAnswers = 4;
  std::vector<Answer> answers_;
  std::size_t nextAnswer_ = 0;
  bool plan(Vec3 from, Vec3 to, NavPath& out);
};

// Path queries for game code, on the current runtime's navigation service.
class NavMesh {
 public:
  static bool CalculatePath(Vec3 from, Vec3 to, NavPath& path);
  static bool SamplePosition(Vec3 p, Vec3& hit, float maxDistance);
};

}  // namespace engine
