// The standard pusher table under load: a pile of coins shoved by the kinematic pusher, run
// with the tuned physics settings and with Bullet's defaults. Prints one line per run and the
// cost ratio at 300 coins. Plain headless scenario, no benchmark harness: the figures are
// medians over a long run after the pile has settled.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr int kCoinLayer = 20;
constexpr float kCoinRadius = 0.35f;
constexpr float kCoinThickness = 0.1f;
constexpr float kDropHeight = 2.5f;
constexpr float kFrontEdge = -6.9f;
constexpr float kRearEdge = 3.0f;
constexpr float kHalfWidth = 3.0f;
constexpr float kSlab = 0.5f;          // thickness of the table top
constexpr float kPusherMin = -0.01f;   // rear limit of the pusher's centre
constexpr float kPusherMax = -2.27f;   // front limit
constexpr float kPusherSpeed = 1.0f;

// Fixed-seed generator: the same run every time.
struct Lcg {
    uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

struct Result {
    double msPerStep = 0;
    int collected = 0;
    int lost = 0;
    int tunnelled = 0;
    float maxRestSpeed = 0;
    double awake = 0;
    double moving = 0;
    int awakeParked = 0;
    float deepest = 0;  // lowest coin bottom over the table (negative: sunk into it)
};

class Table {
public:
    explicit Table(const PhysicsSettings& settings) : world_(settings) {
        auto wall = [&](Vector3 center, Vector3 half) {
            BodyDesc d;
            d.type = BodyType::Static;
            d.shape = PhysicsShape::Box(half);
            d.position = center;
            d.friction = 0.4f;
            return world_.CreateBody(d);
        };
        // The playing field, its top at y 0, from the front edge back under the pusher.
        float depth = kRearEdge - kFrontEdge;
        wall({0, -kSlab * 0.5f, (kRearEdge + kFrontEdge) * 0.5f}, {kHalfWidth, kSlab * 0.5f, depth * 0.5f});
        // Side walls along the rear part; the front corners are open, coins can go over the sides.
        wall({-kHalfWidth - 0.1f, 0.6f, -0.8f}, {0.1f, 0.6f, 3.8f});
        wall({kHalfWidth + 0.1f, 0.6f, -0.8f}, {0.1f, 0.6f, 3.8f});
        // The fixed wall over the pusher's top that scrapes coins off as it retracts: at the
        // rear limit less than half a coin of the top is left in front of it. It reaches down
        // into the pusher (static and kinematic bodies do not collide), so no coin can wedge
        // into a gap; the pusher reaches into the side walls for the same reason.
        wall({0, 1.8f, -1.1f}, {kHalfWidth, 1.3f, 0.1f});

        BodyDesc p;
        p.type = BodyType::Kinematic;
        p.shape = PhysicsShape::Box({kHalfWidth + 0.05f, 0.3f, 1.5f});
        p.position = {0, 0.28f, kPusherMin};  // 0.02 into the table: nothing slips under it
        p.friction = 0.5f;
        pusher_ = world_.CreateBody(p);
        world_.SetContactListener([this](const ContactEvent&) { ++events_; });
    }

    PhysicsBody* NewCoin(Vector3 at, float yaw) {
        BodyDesc d;
        d.shape = PhysicsShape::Cylinder(kCoinRadius, kCoinThickness);
        d.position = at;
        d.rotation = Quaternion::Euler(0, yaw, 0);
        d.mass = 0.9f;
        d.friction = 0.5f;
        d.layer = kCoinLayer;
        d.continuous = true;
        PhysicsBody* coin = world_.CreateBody(d);
        coins_.push_back(coin);
        return coin;
    }

    void Redrop(PhysicsBody* coin, Vector3 at, float yaw) {
        coin->SetPose(at, Quaternion::Euler(0, yaw, 0));
        coin->SetVelocity({});
        coin->SetAngularVelocity({});
        coin->SetEnabled(true);
        coin->WakeUp();
    }

    // A wave of coins over the whole table, spaced so that none overlaps another.
    int DropWave(int count) {
        int dropped = 0;
        for (float z = -6.3f; z <= -1.4f && dropped < count; z += 0.8f)
            for (float x = -2.4f; x <= 2.41f && dropped < count; x += 0.8f, ++dropped)
                NewCoin({x + rng_.Range(-0.05f, 0.05f), kDropHeight, z + rng_.Range(-0.05f, 0.05f)},
                        rng_.Range(-30, 30));
        return dropped;
    }

    void MovePusher() {
        float z = pusher_->Position().z;
        float next = z + kPusherSpeed * sign_ * world_.FixedTimeStep();
        if (sign_ > 0 && next >= kPusherMin) { next = kPusherMin; sign_ = -1; }
        if (sign_ < 0 && next <= kPusherMax) { next = kPusherMax; sign_ = 1; }
        pusher_->MovePosition({0, pusher_->Position().y, next});
    }

    // Sorts out the coins that left the table; they wait to be dropped again.
    void Judge(Result* result) {
        for (PhysicsBody* coin : coins_) {
            if (!coin->Enabled()) continue;
            Vector3 p = coin->Position();
            bool overTable = std::fabs(p.x) < kHalfWidth - 0.02f && p.z > kFrontEdge + 0.02f && p.z < kRearEdge - 0.02f;
            if (result && overTable) result->deepest = std::min(result->deepest, p.y - kCoinThickness * 0.5f);
            // Below the slab's middle the table pushes it out downwards: it falls through.
            bool fellThrough = overTable && p.y < -kSlab * 0.5f;
            bool fell = p.y < -0.8f;
            if (!fellThrough && !fell) continue;
            if (result) {
                if (fellThrough) ++result->tunnelled;
                else if (p.x > -3 && p.x < 3 && p.z < -6.888f && p.z > -18.888f) ++result->collected;
                else ++result->lost;
            }
            coin->SetEnabled(false);
            waiting_.push_back(coin);
        }
    }

    // The player's drops: a few slots at the rear of the field, a short while apart.
    void RedropWaiting() {
        if (waiting_.empty() || world_.StepCount() % 5 != 0) return;
        for (float x = -2.5f; x <= 2.51f && !waiting_.empty(); x += 1.0f) {
            PhysicsBody* coin = waiting_.front();
            waiting_.pop_front();
            Redrop(coin, {x + rng_.Range(-0.1f, 0.1f), kDropHeight, rng_.Range(-2.1f, -1.4f)}, rng_.Range(-30, 30));
        }
    }

    PhysicsWorld& World() { return world_; }
    const std::vector<PhysicsBody*>& Coins() const { return coins_; }

private:
    PhysicsWorld world_;
    PhysicsBody* pusher_ = nullptr;
    std::vector<PhysicsBody*> coins_;
    std::deque<PhysicsBody*> waiting_;
    Lcg rng_{12345u};
    float sign_ = -1;
    long events_ = 0;
};

Result Run(int coinCount, const PhysicsSettings& settings) {
    Table table(settings);
    PhysicsWorld& world = table.World();
    Result result;

    // Fill: waves every quarter second until the pile holds the coins, then let it settle.
    int placed = 0;
    while (placed < coinCount) {
        if (world.StepCount() % 12 == 0) placed += table.DropWave(std::min(49, coinCount - placed));
        table.MovePusher();
        world.Step();
        table.Judge(nullptr);
        table.RedropWaiting();
    }
    for (int i = 0; i < 100; ++i) {
        table.MovePusher();
        world.Step();
        table.Judge(nullptr);
        table.RedropWaiting();
    }

    // Measure: 12 s of pushing, each coin that leaves dropped again so the count holds.
    const int steps = 600;
    std::vector<double> ms;
    ms.reserve(steps);
    long awakeSum = 0, movingSum = 0;
    for (int i = 0; i < steps; ++i) {
        table.MovePusher();
        auto t0 = std::chrono::steady_clock::now();
        world.Step();
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        awakeSum += world.AwakeCount();
        for (PhysicsBody* coin : table.Coins())
            if (coin->Enabled() && coin->Velocity().SqrMagnitude() > 0.12f * 0.12f) ++movingSum;
        table.Judge(&result);
        table.RedropWaiting();
    }
    std::nth_element(ms.begin(), ms.begin() + steps / 2, ms.end());
    result.msPerStep = ms[steps / 2];
    result.awake = static_cast<double>(awakeSum) / steps;
    result.moving = static_cast<double>(movingSum) / steps;

    // Rest: the pusher stops; 3 s later the pile should lie still. Coins near the open edges
    // may still be tipping over them, so only the inner field counts.
    for (int i = 0; i < 150; ++i) {
        world.Step();
        table.Judge(&result);
    }
    for (int i = 0; i < 50; ++i) {
        world.Step();
        table.Judge(&result);
        for (PhysicsBody* coin : table.Coins()) {
            Vector3 p = coin->Position();
            if (coin->Enabled() && p.y > 0.0f && p.z > kFrontEdge + 0.5f && std::fabs(p.x) < kHalfWidth - 0.3f)
                result.maxRestSpeed = std::max(result.maxRestSpeed, coin->Velocity().Magnitude());
        }
    }
    result.awakeParked = world.AwakeCount();
    return result;
}

}  // namespace

int main() {
    double tunedAt300 = 0, defaultAt300 = 0;
    for (int coins : {100, 300, 600}) {
        for (bool tuned : {true, false}) {
            PhysicsSettings settings = tuned ? PhysicsSettings{} : PhysicsSettings::Default();
            Result r = Run(coins, settings);
            std::printf("physics_table coins=%d config=%s ms_per_step=%.3f collected=%d lost=%d tunnelled=%d "
                        "max_rest_speed=%.4f awake=%.0f\n",
                        coins, tuned ? "tuned" : "default", r.msPerStep, r.collected, r.lost, r.tunnelled,
                        r.maxRestSpeed, r.awake);
            std::fprintf(stderr, "  coins moving faster than 0.12 while pushed: %.0f; awake 3 s after the pusher stopped: %d; "
                         "deepest sink into the table: %.3f\n", r.moving, r.awakeParked, -r.deepest);
            std::fflush(stdout);
            if (coins == 300) (tuned ? tunedAt300 : defaultAt300) = r.msPerStep;
        }
    }
    std::printf("ratio_300=%.3f\n", defaultAt300 > 0 ? tunedAt300 / defaultAt300 : 0.0);
    return 0;
}
