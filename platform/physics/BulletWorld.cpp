#include "platform/physics/BulletWorld.h"

#include <new>

#include "platform/physics/ContactIslandManager.h"

namespace engine {

BulletWorld::BulletWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                         btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}

void BulletWorld::UseContactIslands(float timeToSleep, float pressDepth) {
    // Bullet frees its island manager with btAlignedFree after the virtual destructor.
    if (m_ownsIslandManager && m_islandManager) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
    }
    void* memory = btAlignedAlloc(sizeof(ContactIslandManager), 16);
    m_islandManager = new (memory) ContactIslandManager(timeToSleep, pressDepth);
    m_ownsIslandManager = true;
    // One solver group with every contact: pairs of an awake and a sleeping body are solved
    // whichever island they would fall in.
    m_islandManager->setSplitIslands(false);
}

}  // namespace engine
