// Bullet's world, stepped more cheaply while every simulated body sleeps.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// While every simulated body sleeps, a step can only change something by waking one: a
// moving kinematic shape (a car, the player) that now touches it. The collision detection
// still runs (it keeps the pairs that trigger contacts are read from); when it finds no
// such touch, the rest of the step (motion prediction, islands, solver, integration) is
// left out, as it would move nothing and change no state.
class RestingAwareWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Steps taken whole and steps that found every body at rest, for tests and figures.
  long fullSteps() const { return fullSteps_; }
  long restingSteps() const { return restingSteps_; }

 protected:
  void internalSingleStepSimulation(btScalar timeStep) override;

 private:
  bool allSimulatedAsleep() const;
  bool contactWakesABody();
  long fullSteps_ = 0;
  long restingSteps_ = 0;
};

}  // namespace engine::physics_detail
