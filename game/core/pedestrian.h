// Walk and stop of a pedestrian (shop and vending customers): walking switches its
// navigation agent on, raises the animator's "Walk" flag and lets the agent go; stopping
// holds the agent, lowers the flag and switches the agent off. Either part may be missing.
#pragma once

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"

namespace Pedestrian {

inline constexpr const char* kWalkFlag = "Walk";

inline void Walk(engine::NavMeshAgent* agent, engine::Animator* anim) {
  if (agent) agent->setEnabled(true);
  if (anim) anim->SetBool(kWalkFlag, true);
  if (agent) agent->isStopped = false;
}

inline void Stop(engine::NavMeshAgent* agent, engine::Animator* anim) {
  if (agent) agent->isStopped = true;
  if (anim) anim->SetBool(kWalkFlag, false);
  if (agent) agent->setEnabled(false);
}

}  // namespace Pedestrian
