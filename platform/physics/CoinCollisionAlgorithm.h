#pragma once
// Contacts of coins worked out on their true cylinders instead of by GJK/EPA on the prisms: a
// pile holds thousands of coin pairs close enough to test, most of them apart or lying almost
// flat on one another. Coins whose axes are close to parallel touch face on face (up to four
// points over the overlap of the two discs, so a coin rests on a coin from its first step) or
// rim on rim (a sideways normal); a coin lying flat on a box face, or standing square to it,
// touches the face's plane. Tilted pairs, coins over a box's edges and other hulls go to
// Bullet's general convex algorithm, which shares the pair's manifold.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;
class btCollisionShape;
class btCollisionObject;

namespace engine {

class CoinShape;

class CoinCollisionAlgorithm : public btActivatingCollisionAlgorithm {
public:
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        // general: what handles the pairs that are not two near-parallel coins.
        // parallelCos: the cosine of the largest angle between the axes still taken as flat.
        CreateFunc(btCollisionAlgorithmCreateFunc* general, float parallelCos)
            : general(general), parallelCos(parallelCos) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0Wrap,
                                                       const btCollisionObjectWrapper* body1Wrap) override;
        btCollisionAlgorithmCreateFunc* general;
        float parallelCos;
    };

    CoinCollisionAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
                           const btCollisionObjectWrapper* body1Wrap, const CreateFunc& owner);
    ~CoinCollisionAlgorithm() override;

    // Whether a pair of these shapes gets this algorithm: two coins, or a coin and a box.
    static bool Handles(const btCollisionShape* a, const btCollisionShape* b);
    // The pair cannot touch: the coins' bounding spheres (a coin's against the box) are
    // farther apart than the contact threshold.
    static bool Apart(const btCollisionObject* a, const btCollisionObject* b);

    void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    // processCollision, off the main thread when mayAllocate is false: then it touches only the
    // pair's own manifold, and returns false without doing anything if it would need a new
    // manifold or Bullet's general algorithm (the caller runs it again with mayAllocate).
    bool Process(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                 const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut, bool mayAllocate);
    // Makes the manifold the pair's contacts go to, if there is none yet.
    void Prepare(const btCollisionObject* body0, const btCollisionObject* body1);
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifoldArray) override;

private:
    // False when the pair is not for this path; true when handled (touching or not).
    bool FlatCoins(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                   btManifoldResult* resultOut) const;
    bool CoinOnBox(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                   btManifoldResult* resultOut) const;
    btCollisionAlgorithm* General(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap);

    const CreateFunc& owner_;
    btPersistentManifold* manifold_ = nullptr;
    bool ownManifold_ = false;
    btCollisionAlgorithm* general_ = nullptr;
};

}  // namespace engine
