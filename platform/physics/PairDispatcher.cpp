#include "platform/physics/PairDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/ThreadPool.h"
#include "platform/physics/CoinCollisionAlgorithm.h"

namespace engine {
namespace {

// What is left of the narrowphase on a pile of a few hundred coins is small: one helper
// shortens the step, more of them mostly cost CPU time hauling manifolds between caches.
constexpr int kMostThreads = 2;
// Pairs a thread takes at a time, and the fewest pairs worth another thread.
constexpr int kChunk = 16;
constexpr int kPairsPerThread = 64;

int MachineThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores), 1, kMostThreads);
}

// Shared by every world; made on first use by a world that wants more than one thread.
ThreadPool& Workers() {
    static ThreadPool pool(MachineThreads() - 1);
    return pool;
}

btCollisionObject* ObjectOf(btBroadphaseProxy* proxy) { return static_cast<btCollisionObject*>(proxy->m_clientObject); }

}  // namespace

PairDispatcher::PairDispatcher(btCollisionConfiguration* config, bool coinPairs, int threads)
    : btCollisionDispatcher(config),
      coinPairs_(coinPairs),
      threads_(threads > 0 ? std::min(threads, MachineThreads()) : MachineThreads()) {}

void PairDispatcher::Near(btBroadphasePair& pair, const btDispatcherInfo& info) {
    btCollisionObject* o0 = ObjectOf(pair.m_pProxy0);
    btCollisionObject* o1 = ObjectOf(pair.m_pProxy1);
    btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
    if (!pair.m_algorithm) pair.m_algorithm = findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return;
    btManifoldResult result(&w0, &w1);
    pair.m_algorithm->processCollision(&w0, &w1, info, &result);
}

void PairDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                               btDispatcher*) {
    const int count = pairCache->getNumOverlappingPairs();
    btBroadphasePair* pairs = pairCache->getOverlappingPairArrayPtr();
    coins_.clear();
    others_.clear();
    // On this thread, in pair order: what to test, and every allocation the coin pairs need.
    for (int i = 0; i < count; ++i) {
        btBroadphasePair& pair = pairs[i];
        btCollisionObject* o0 = ObjectOf(pair.m_pProxy0);
        btCollisionObject* o1 = ObjectOf(pair.m_pProxy1);
        if (!needsCollision(o0, o1)) continue;
        if (!coinPairs_ || !CoinCollisionAlgorithm::Handles(o0->getCollisionShape(), o1->getCollisionShape())) {
            others_.push_back(&pair);
            continue;
        }
        if (CoinCollisionAlgorithm::Apart(o0, o1)) {
            // Its manifold goes with it; a pair that comes close again gets a new one.
            if (pair.m_algorithm) {
                pair.m_algorithm->~btCollisionAlgorithm();
                freeCollisionAlgorithm(pair.m_algorithm);
                pair.m_algorithm = nullptr;
            }
            continue;
        }
        if (!pair.m_algorithm) {
            btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
            btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
            pair.m_algorithm = findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        }
        static_cast<CoinCollisionAlgorithm*>(pair.m_algorithm)->Prepare(o0, o1);
        coins_.push_back(&pair);
    }

    // The coin pairs are pure functions of two poses, each writing its own manifold.
    const int coins = static_cast<int>(coins_.size());
    deferred_.assign(coins_.size(), 0);
    auto work = [this, &info](int k) {
        btBroadphasePair& pair = *coins_[k];
        btCollisionObject* o0 = ObjectOf(pair.m_pProxy0);
        btCollisionObject* o1 = ObjectOf(pair.m_pProxy1);
        btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
        btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
        btManifoldResult result(&w0, &w1);
        auto* algorithm = static_cast<CoinCollisionAlgorithm*>(pair.m_algorithm);
        if (!algorithm->Process(&w0, &w1, info, &result, false)) deferred_[k] = 1;
    };
    const int helpers = std::min(threads_ - 1, coins / kPairsPerThread);
    if (helpers <= 0) {
        for (int k = 0; k < coins; ++k) work(k);
    } else {
        // Helpers join while there is work left; one the machine starts late finds the batch
        // closed and leaves at once, so this thread never waits for a helper that did nothing.
        struct Batch {
            std::mutex mutex;
            std::condition_variable idle;
            std::atomic<int> next{0};
            int busy = 0;
            bool closed = false;
        };
        auto batch = std::make_shared<Batch>();
        const std::function<void(int)> each = work;
        const std::function<void(int)>* shared = &each;
        auto drain = [coins](Batch& b, const std::function<void(int)>& f) {
            for (int start; (start = b.next.fetch_add(kChunk)) < coins;)
                for (int k = start, end = std::min(coins, start + kChunk); k < end; ++k) f(k);
        };
        ThreadPool& pool = Workers();
        for (int t = 0; t < helpers; ++t) {
            pool.QueueUserWorkItem([batch, shared, drain] {
                {
                    std::lock_guard lock(batch->mutex);
                    if (batch->closed) return;
                    ++batch->busy;
                }
                drain(*batch, *shared);
                std::lock_guard lock(batch->mutex);
                if (--batch->busy == 0) batch->idle.notify_all();
            });
        }
        drain(*batch, each);
        std::unique_lock lock(batch->mutex);
        batch->closed = true;
        batch->idle.wait(lock, [&] { return batch->busy == 0; });
    }

    // Back on this thread: the coin pairs that need Bullet's general algorithm made, then
    // every other pair, in pair order.
    for (int k = 0; k < coins; ++k)
        if (deferred_[k]) Near(*coins_[k], info);
    for (btBroadphasePair* pair : others_) Near(*pair, info);
}

}  // namespace engine
