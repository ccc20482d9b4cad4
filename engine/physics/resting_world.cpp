// The resting step. Bullet's own step runs, in order: motion prediction, collision
// detection, islands (where a moving kinematic shape in contact wakes a sleeper), the
// solver, integration, actions and sleep bookkeeping. With every simulated body asleep and
// no wake-up, only the collision detection and the sleep bookkeeping have any effect.
#include "engine/physics/resting_world.h"

namespace engine::physics_detail {

namespace {

// What the island builder wakes: the partner of an awake kinematic shape that responds to
// contacts, if that partner is a simulated body.
bool wakes(const btCollisionObject* kinematic, const btCollisionObject* other) {
  return kinematic->isKinematicObject() && kinematic->getActivationState() != ISLAND_SLEEPING &&
         kinematic->hasContactResponse() && !other->isStaticOrKinematicObject();
}

}  // namespace

bool RestingAwareWorld::allSimulatedAsleep() const {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    const btRigidBody* b = m_nonStaticRigidBodies[i];
    if (!b->isStaticOrKinematicObject() && b->getActivationState() != ISLAND_SLEEPING) return false;
  }
  return true;
}

bool RestingAwareWorld::contactWakesABody() {
  btDispatcher* d = getDispatcher();
  for (int i = 0; i < d->getNumManifolds(); ++i) {
    const btPersistentManifold* m = d->getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (wakes(a, b) || wakes(b, a)) return true;
  }
  return false;
}

void RestingAwareWorld::internalSingleStepSimulation(btScalar timeStep) {
  if (!allSimulatedAsleep()) {
    ++fullSteps_;
    btDiscreteDynamicsWorld::internalSingleStepSimulation(timeStep);
    return;
  }
  if (m_internalPreTickCallback) m_internalPreTickCallback(this, timeStep);
  btDispatcherInfo& info = getDispatchInfo();
  info.m_timeStep = timeStep;
  info.m_stepCount = 0;
  info.m_debugDraw = getDebugDrawer();
  // Prediction touches sleeping bodies only where nothing reads it (their interpolated
  // pose, their zero velocity), so it may follow the collision detection when needed.
  performDiscreteCollisionDetection();
  if (contactWakesABody()) {
    ++fullSteps_;
    predictUnconstraintMotion(timeStep);
    createPredictiveContacts(timeStep);
    calculateSimulationIslands();
    getSolverInfo().m_timeStep = timeStep;
    solveConstraints(getSolverInfo());
    integrateTransforms(timeStep);
    updateActions(timeStep);
  } else {
    ++restingSteps_;
  }
  updateActivationState(timeStep);
  if (m_internalTickCallback) m_internalTickCallback(this, timeStep);
}

}  // namespace engine::physics_detail
