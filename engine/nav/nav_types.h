// Plain values the navigation layer hands out: paths, their status, and build settings.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class NavPathStatus {
  Complete,  // reaches the asked point, or the mesh point right beside it (within 2 m)
  Partial,   // the asked point is cut off or far off the mesh; ends at the nearest reachable point
  Invalid,   // no mesh, or a start or end that is not a finite point
};

// A path as the corner points a walker turns at, start and end included.
struct NavPath {
  std::vector<Vec3> corners;
  NavPathStatus status = NavPathStatus::Invalid;

  void clear() {
    corners.clear();
    status = NavPathStatus::Invalid;
  }
  float length() const;
};

// World units (metres, degrees). The defaults fit a walking person.
struct NavBuildSettings {
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  float agentHeight = 2.0f;
  float agentRadius = 0.6f;
  float agentMaxClimb = 0.8f;
  float agentMaxSlope = 45.0f;
  float maxEdgeLength = 12.0f;
  float maxSimplificationError = 1.3f;
  float minRegionSize = 8.0f;     // cells per side: smaller islands are dropped
  float mergeRegionSize = 20.0f;  // cells per side: smaller regions merge into neighbours
  int vertsPerPoly = 6;
  float detailSampleDistance = 6.0f;  // in cells
  float detailSampleMaxError = 1.0f;  // in cell heights
};

}  // namespace engine
