#include "platform/physics/CoinCollisionAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/CoinShape.h"

namespace engine {
namespace {

// Below this distance between the axes the direction between them is noise; a direction
// fixed to the first coin keeps the contact points where they were.
constexpr btScalar kCentred = 1e-3f;

// The overlap of two discs (radii ra at the origin, rb at distance rho along x), as four
// extreme points in that plane. Expects rho < ra + rb.
void Lens(btScalar ra, btScalar rb, btScalar rho, btScalar x[4], btScalar y[4]) {
    if (rho + rb <= ra) {  // b lies within a
        const btScalar px[4] = {rho - rb, rho + rb, rho, rho}, py[4] = {0, 0, rb, -rb};
        std::copy(px, px + 4, x);
        std::copy(py, py + 4, y);
    } else if (rho + ra <= rb) {  // a lies within b
        const btScalar px[4] = {-ra, ra, 0, 0}, py[4] = {0, 0, ra, -ra};
        std::copy(px, px + 4, x);
        std::copy(py, py + 4, y);
    } else {
        const btScalar cx = (rho * rho + ra * ra - rb * rb) / (2 * rho);
        const btScalar w = std::sqrt(std::max(btScalar(0), ra * ra - cx * cx));
        const btScalar px[4] = {rho - rb, ra, cx, cx}, py[4] = {0, 0, w, -w};
        std::copy(px, px + 4, x);
        std::copy(py, py + 4, y);
    }
}

// Half the length of a cylinder's shadow on a unit direction.
btScalar Reach(const btVector3& axis, btScalar radius, btScalar halfHeight, const btVector3& direction) {
    const btScalar along = axis.dot(direction);
    return radius * std::sqrt(std::max(btScalar(0), 1 - along * along)) + halfHeight * std::fabs(along);
}

}  // namespace

bool CoinCollisionAlgorithm::Handles(const btCollisionShape* s0, const btCollisionShape* s1) {
    const bool coin0 = CoinShape::Of(s0) != nullptr, coin1 = CoinShape::Of(s1) != nullptr;
    return (coin0 && coin1) || (coin0 && s1->getShapeType() == BOX_SHAPE_PROXYTYPE) ||
           (coin1 && s0->getShapeType() == BOX_SHAPE_PROXYTYPE);
}

bool CoinCollisionAlgorithm::Apart(const btCollisionObject* a, const btCollisionObject* b) {
    // Bullet's own contact threshold, larger than any pair's.
    const btScalar threshold = gContactBreakingThreshold;
    const CoinShape* coinA = CoinShape::Of(a->getCollisionShape());
    const CoinShape* coinB = CoinShape::Of(b->getCollisionShape());
    if (coinA && coinB) {
        const btScalar reach = coinA->BoundingRadius() + coinB->BoundingRadius() + threshold;
        return (a->getWorldTransform().getOrigin() - b->getWorldTransform().getOrigin()).length2() > reach * reach;
    }
    const btCollisionObject* coinObject = coinA ? a : b;
    const btCollisionObject* boxObject = coinA ? b : a;
    const CoinShape* coin = coinA ? coinA : coinB;
    if (!coin || boxObject->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btVector3 half =
        static_cast<const btBoxShape*>(boxObject->getCollisionShape())->getHalfExtentsWithMargin();
    const btVector3 centre = boxObject->getWorldTransform().invXform(coinObject->getWorldTransform().getOrigin());
    btVector3 outside(0, 0, 0);
    for (int j = 0; j < 3; ++j) outside[j] = std::max(btScalar(0), std::fabs(centre[j]) - half[j]);
    const btScalar reach = coin->BoundingRadius() + threshold;
    return outside.length2() > reach * reach;
}

btCollisionAlgorithm* CoinCollisionAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
    const btCollisionObjectWrapper* body1Wrap) {
    if (!Handles(body0Wrap->getCollisionShape(), body1Wrap->getCollisionShape()))
        return general->CreateCollisionAlgorithm(ci, body0Wrap, body1Wrap);
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CoinCollisionAlgorithm));
    return new (memory) CoinCollisionAlgorithm(ci, body0Wrap, body1Wrap, *this);
}

CoinCollisionAlgorithm::CoinCollisionAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                               const btCollisionObjectWrapper* body0Wrap,
                                               const btCollisionObjectWrapper* body1Wrap, const CreateFunc& owner)
    : btActivatingCollisionAlgorithm(ci, body0Wrap, body1Wrap), owner_(owner), manifold_(ci.m_manifold) {}

CoinCollisionAlgorithm::~CoinCollisionAlgorithm() {
    if (general_) {
        general_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(general_);
    }
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CoinCollisionAlgorithm::getAllContactManifolds(btManifoldArray& manifoldArray) {
    if (manifold_ && ownManifold_) manifoldArray.push_back(manifold_);
}

btCollisionAlgorithm* CoinCollisionAlgorithm::General(const btCollisionObjectWrapper* body0Wrap,
                                                      const btCollisionObjectWrapper* body1Wrap) {
    if (!general_) {
        btCollisionAlgorithmConstructionInfo ci(m_dispatcher, 1);
        ci.m_manifold = manifold_;  // one manifold for the pair, whichever path fills it
        general_ = owner_.general->CreateCollisionAlgorithm(ci, body0Wrap, body1Wrap);
    }
    return general_;
}

void CoinCollisionAlgorithm::Prepare(const btCollisionObject* body0, const btCollisionObject* body1) {
    if (manifold_) return;
    manifold_ = m_dispatcher->getNewManifold(body0, body1);
    ownManifold_ = true;
}

void CoinCollisionAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                              const btCollisionObjectWrapper* body1Wrap,
                                              const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    Process(body0Wrap, body1Wrap, dispatchInfo, resultOut, true);
}

bool CoinCollisionAlgorithm::Process(const btCollisionObjectWrapper* body0Wrap,
                                     const btCollisionObjectWrapper* body1Wrap, const btDispatcherInfo& dispatchInfo,
                                     btManifoldResult* resultOut, bool mayAllocate) {
    if (!manifold_) {
        if (!mayAllocate) return false;
        Prepare(body0Wrap->getCollisionObject(), body1Wrap->getCollisionObject());
    }
    // Both analytic paths decide before they add a point whether they take the pair.
    resultOut->setPersistentManifold(manifold_);
    if (!FlatCoins(body0Wrap, body1Wrap, resultOut) && !CoinOnBox(body0Wrap, body1Wrap, resultOut)) {
        if (!general_ && !mayAllocate) return false;
        General(body0Wrap, body1Wrap)->processCollision(body0Wrap, body1Wrap, dispatchInfo, resultOut);
    }
    if (ownManifold_) resultOut->refreshContactPoints();
    return true;
}

// Two cylinders with near-parallel axes, seen from the first one (A): its axis n, and how far
// B reaches along n and across it. The smaller overlap decides: along the axis the faces
// touch, across it the rims do.
bool CoinCollisionAlgorithm::FlatCoins(const btCollisionObjectWrapper* body0Wrap,
                                       const btCollisionObjectWrapper* body1Wrap, btManifoldResult* resultOut) const {
    const CoinShape* coinA = CoinShape::Of(body0Wrap->getCollisionShape());
    const CoinShape* coinB = CoinShape::Of(body1Wrap->getCollisionShape());
    if (!coinA || !coinB) return false;
    const btTransform& ta = body0Wrap->getWorldTransform();
    const btTransform& tb = body1Wrap->getWorldTransform();
    const btVector3 n = ta.getBasis().getColumn(coinA->Axis());
    const btVector3 nb = tb.getBasis().getColumn(coinB->Axis());
    const btScalar ra = coinA->Radius(), ha = coinA->HalfHeight();
    const btScalar rb = coinB->Radius(), hb = coinB->HalfHeight();
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    const btScalar threshold = manifold_->getContactBreakingThreshold();

    // Most pairs the broadphase hands over do not touch: a separating axis among the two
    // axes and the line between the centres settles them at any tilt.
    const btScalar distance = d.length();
    if (distance > 1e-6f) {
        const btVector3 line = d / distance;
        if (distance - Reach(n, ra, ha, line) - Reach(nb, rb, hb, line) > threshold) return true;
    }
    if (std::fabs(d.dot(nb)) - Reach(n, ra, ha, nb) - hb > threshold) return true;

    const btScalar cosine = n.dot(nb);
    if (std::fabs(cosine) < owner_.parallelCos) return false;
    const btScalar a = d.dot(n);
    const btVector3 radial = d - n * a;
    const btScalar rho = radial.length();
    const btVector3 u = rho > kCentred ? radial / rho : ta.getBasis().getColumn((coinA->Axis() + 1) % 3);

    // B's support along n and along u.
    const btScalar sine = std::sqrt(std::max(btScalar(0), 1 - cosine * cosine));
    const btScalar reachAlong = hb * std::fabs(cosine) + rb * sine;
    const btScalar eu = u.dot(nb);
    const btScalar reachAcross = rb * std::sqrt(std::max(btScalar(0), 1 - eu * eu)) + hb * std::fabs(eu);
    const btScalar axial = ha + reachAlong - std::fabs(a);
    const btScalar across = ra + reachAcross - rho;

    if (axial < -threshold || across < -threshold) return true;  // apart
    if (axial <= 0 && across <= 0) return true;                  // rims pass corner by corner

    if (across > 0 && (axial <= 0 || axial <= across)) {
        // Face on face. A's face toward B is the reference; the points are the overlap's
        // extremes carried onto B's face, each with its own depth, so a tilt shows. A tilted
        // B covers less of A's plane than its disc: an extreme beyond it would lie deeper than
        // any of B does, and push B out too hard.
        const btVector3 normal = a >= 0 ? n : -n;  // from A to B
        const btVector3 faceA = ta.getOrigin() + normal * ha;
        const btVector3 towardA = nb.dot(normal) > 0 ? -nb : nb;
        const btVector3 faceB = tb.getOrigin() + towardA * hb;
        const btScalar slant = normal.dot(towardA);  // near -1
        const btVector3 v = normal.cross(u);
        btScalar x[4], y[4];
        Lens(ra, rb, std::min(rho, ra + rb), x, y);
        for (int i = 0; i < 4; ++i) {
            const btVector3 p = ta.getOrigin() + u * x[i] + v * y[i];
            const btVector3 onB = p + normal * ((faceB - p).dot(towardA) / slant);
            resultOut->addContactPoint(-normal, onB, std::max((onB - faceA).dot(normal), -axial));
        }
    } else {
        // Rim on rim, along the stretch of the axis both cover.
        btScalar lo = std::max(-ha, a - reachAlong), hi = std::min(ha, a + reachAlong);
        if (lo > hi) lo = hi = (lo + hi) * 0.5f;
        const btVector3 rim = ta.getOrigin() + u * (rho - reachAcross);
        resultOut->addContactPoint(-u, rim + n * lo, -across);
        if (hi > lo) resultOut->addContactPoint(-u, rim + n * hi, -across);
    }
    return true;
}


// A coin against one face of a box, well inside the face's edges: lying nearly flat on it (a
// coin on the table top or on the pusher), its lower rim against the face's plane at four
// points, the first where the coin dips lowest; standing nearly square to it (a coin on the
// table against the pusher's front), its rim's nearest line, one point at each end. Anything
// near the box's edges, or at other tilts, goes to the general path.
bool CoinCollisionAlgorithm::CoinOnBox(const btCollisionObjectWrapper* body0Wrap,
                                       const btCollisionObjectWrapper* body1Wrap, btManifoldResult* resultOut) const {
    const bool boxFirst = body0Wrap->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* coinWrap = boxFirst ? body1Wrap : body0Wrap;
    const btCollisionObjectWrapper* boxWrap = boxFirst ? body0Wrap : body1Wrap;
    const CoinShape* coin = CoinShape::Of(coinWrap->getCollisionShape());
    if (!coin || boxWrap->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btVector3 half = static_cast<const btBoxShape*>(boxWrap->getCollisionShape())->getHalfExtentsWithMargin();
    const btTransform& tc = coinWrap->getWorldTransform();
    const btTransform& tb = boxWrap->getWorldTransform();
    const btScalar r = coin->Radius(), h = coin->HalfHeight();

    // In the box's frame: the one face whose plane the coin's centre is beyond.
    const btVector3 axisWorld = tc.getBasis().getColumn(coin->Axis());
    const btVector3 axis = tb.getBasis().transpose() * axisWorld;
    const btVector3 centre = tb.invXform(tc.getOrigin());
    int k = -1;
    for (int j = 0; j < 3; ++j) {
        if (std::fabs(centre[j]) <= half[j]) continue;
        if (k >= 0) return false;  // off a corner or an edge
        k = j;
    }
    if (k < 0) return false;  // centre inside the box
    const btScalar square = std::sqrt(std::max(btScalar(0), 1 - owner_.parallelCos * owner_.parallelCos));
    const bool flat = std::fabs(axis[k]) >= owner_.parallelCos;
    if (!flat && std::fabs(axis[k]) > square) return false;
    bool overEdge[3] = {false, false, false};
    for (int j = 0; j < 3; ++j) {
        if (j == k) continue;
        btVector3 e(0, 0, 0);
        e[j] = 1;
        overEdge[j] = std::fabs(centre[j]) + Reach(axis, r, h, e) > half[j];
        if (overEdge[j] && !flat) return false;
    }
    btVector3 ek(0, 0, 0);
    ek[k] = 1;
    const btScalar side = centre[k] >= 0 ? 1 : -1;
    const btScalar threshold = manifold_->getContactBreakingThreshold();
    if (side * centre[k] - half[k] - Reach(axis, r, h, ek) > threshold) return true;  // apart

    const btVector3 normal = tb.getBasis().getColumn(k) * side;  // out of the face
    const btScalar facePlane = normal.dot(tb.getOrigin()) + half[k];
    auto touch = [&](const btVector3& p) {
        const btScalar depth = normal.dot(p) - facePlane;
        if (boxFirst) resultOut->addContactPoint(-normal, p, depth);
        else resultOut->addContactPoint(normal, p - normal * depth, depth);
    };
    // The way along the coin's faces toward the box: where its rim comes nearest.
    btVector3 dip = -(normal - axisWorld * normal.dot(axisWorld));
    if (!flat) {
        dip.normalize();
        touch(tc.getOrigin() + dip * r + axisWorld * h);
        touch(tc.getOrigin() + dip * r - axisWorld * h);
        return true;
    }
    const btVector3 down = axisWorld.dot(normal) > 0 ? -axisWorld : axisWorld;  // coin axis toward the box
    const btVector3 face = tc.getOrigin() + down * h;
    // Nearly flat, the dip's way is noise, and directions fixed to the coin keep the points in
    // place.
    btVector3 across;
    if (dip.length2() < 0.03f * 0.03f) {
        dip = tc.getBasis().getColumn((coin->Axis() + 1) % 3);
        across = tc.getBasis().getColumn((coin->Axis() + 2) % 3);
    } else {
        dip.normalize();
        across = down.cross(dip);
    }
    const bool overhangs = overEdge[0] || overEdge[1] || overEdge[2];
    for (const btVector3& p : {face + dip * r, face + across * r, face - across * r, face - dip * r}) {
        if (overhangs) {
            // Rim beyond an edge hangs in the air.
            const btVector3 local = tb.invXform(p);
            bool inside = true;
            for (int j = 0; j < 3; ++j) inside = inside && (j == k || std::fabs(local[j]) <= half[j]);
            if (!inside) continue;
        }
        touch(p);
    }
    if (!overhangs) return true;
    // A coin over an edge rests on the edge where it passes under its face: the two ends of
    // that stretch, against the coin's face. Without them the coin's support jumps from rim
    // point to rim point as it tips, and it rocks on the edge.
    const btVector3 downLocal = tb.getBasis().transpose() * down;
    const btVector3 faceLocal = centre + downLocal * h;
    for (int j = 0; j < 3; ++j) {
        if (!overEdge[j]) continue;
        const int m = 3 - j - k;  // the edge runs along m
        btVector3 start(0, 0, 0);
        start[k] = side * half[k];
        start[j] = centre[j] >= 0 ? half[j] : -half[j];
        btVector3 run(0, 0, 0);
        run[m] = 1;
        // The edge as seen on the face's plane; where it lies within the rim.
        const btVector3 w = (start - faceLocal) - downLocal * (start - faceLocal).dot(downLocal);
        const btVector3 u = run - downLocal * downLocal[m];
        const btScalar uu = u.length2(), wu = w.dot(u);
        const btScalar disc = wu * wu - uu * (w.length2() - r * r);
        if (uu < 1e-8f || disc <= 0) continue;
        const btScalar root = std::sqrt(disc);
        const btScalar t0 = std::max(-half[m], (-wu - root) / uu), t1 = std::min(half[m], (-wu + root) / uu);
        if (t0 > t1) continue;
        for (btScalar t : {t0, t1}) {
            const btVector3 onEdge = start + run * t;
            const btScalar depth = (onEdge - faceLocal).dot(downLocal);
            const btVector3 p = tb(onEdge);
            if (boxFirst) resultOut->addContactPoint(down, p - down * depth, depth);
            else resultOut->addContactPoint(-down, p, depth);
        }
    }
    return true;
}

}  // namespace engine
