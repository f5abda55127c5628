#pragma once
// Bullet's collision dispatcher with a narrowphase for a pile of coins: coin pairs (and coins
// against boxes) whose bounding spheres are apart are skipped and keep no manifold, and the
// rest of them are worked out on several threads. Each pair writes only its own manifold, and
// manifolds and algorithms are made on the calling thread in pair order, so a step gives the
// same contacts whatever the number of threads.
#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

struct btBroadphasePair;

namespace engine {

class PairDispatcher : public btCollisionDispatcher {
public:
    // coinPairs: the coin algorithm is registered for coin pairs. threads: how many threads the
    // coin pairs may use, the calling one included (0: as many as the machine has cores).
    PairDispatcher(btCollisionConfiguration* config, bool coinPairs, int threads);

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& dispatchInfo,
                                   btDispatcher* dispatcher) override;

    int Threads() const { return threads_; }

private:
    void Near(btBroadphasePair& pair, const btDispatcherInfo& info);

    bool coinPairs_;
    int threads_;
    std::vector<btBroadphasePair*> coins_;   // coin pairs close enough to test
    std::vector<uint8_t> deferred_;          // per coin pair: left for the calling thread
    std::vector<btBroadphasePair*> others_;  // every other pair, in pair order
};

}  // namespace engine
