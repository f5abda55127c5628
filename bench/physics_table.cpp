// The standard pusher table under load: a pile of coins shoved by the kinematic pusher, run
// with the tuned physics settings and with Bullet's defaults over several seeds. Prints one
// line per run, then the CPU and wall-time cost ratios at 300 coins (medians across seeds).
// Plain headless scenario, no benchmark harness: the figures are medians and 90th percentiles
// over a long run after the pile has settled.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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
    double msPerStep = 0;     // median wall time of a step
    double cpuMsPerStep = 0;  // median process CPU time of a step, all threads
    double p90Ms = 0;         // wall time a tenth of the steps exceed
    int collected = 0;
    int lost = 0;
    int tunnelled = 0;
    float maxRestSpeed = 0;
    double awake = 0;
    double moving = 0;
    int awakeAfterStop = 0;
    float deepest = 0;  // lowest coin bottom over the table (negative: sunk into it)
    // The fastest coin at rest: when (steps into the rest), where, how it moved, and how many
    // coins lay over it; what is left moving is a few single coins, this tells which.
    int restStep = 0, restAbove = 0;
    Vector3 restAt{}, restVelocity{}, restSpin{};
};

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    size_t k = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

double Median(std::vector<double> v) { return Quantile(std::move(v), 0.5); }

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

class Table {
public:
    Table(const PhysicsSettings& settings, uint32_t seed) : world_(settings), rng_{12345u + seed * 2654435761u} {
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
    Lcg rng_;
    float sign_ = -1;
    long events_ = 0;
};

// One run of the scenario, a step at a time, so that two configurations can take turns.
class Scenario {
public:
    Scenario(int coins, const PhysicsSettings& settings, uint32_t seed) : coins_(coins), table_(settings, seed) {
        ms_.reserve(kMeasureSteps);
        cpu_.reserve(kMeasureSteps);
    }

    bool Done() const { return phase_ == Phase::Done; }

    void Advance() {
        PhysicsWorld& world = table_.World();
        switch (phase_) {
            case Phase::Fill:  // waves every quarter second until the pile holds the coins
                if (world.StepCount() % 12 == 0) placed_ += table_.DropWave(std::min(49, coins_ - placed_));
                Push(nullptr);
                if (placed_ >= coins_) Next(Phase::Settle);
                break;
            case Phase::Settle:
                Push(nullptr);
                if (++count_ == kSettleSteps) Next(Phase::Measure);
                break;
            case Phase::Measure: {  // pushing; each coin that leaves is dropped again
                table_.MovePusher();
                const auto t0 = std::chrono::steady_clock::now();
                const double c0 = ProcessCpuMs();
                world.Step();
                const double c1 = ProcessCpuMs();
                const auto t1 = std::chrono::steady_clock::now();
                ms_.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                cpu_.push_back(c1 - c0);
                awakeSum_ += world.AwakeCount();
                for (PhysicsBody* coin : table_.Coins())
                    if (coin->Enabled() && coin->Velocity().SqrMagnitude() > 0.12f * 0.12f) ++movingSum_;
                table_.Judge(&result_);
                table_.RedropWaiting();
                if (++count_ == kMeasureSteps) Next(Phase::Stop);
                break;
            }
            case Phase::Stop:  // the pusher stops; 3 s later the pile should lie still
                world.Step();
                table_.Judge(&result_);
                if (++count_ == kStopSteps) Next(Phase::Rest);
                break;
            case Phase::Rest:
                world.Step();
                table_.Judge(&result_);
                // Coins near the open edges may still be tipping over them: the inner field counts.
                for (PhysicsBody* coin : table_.Coins()) {
                    Vector3 p = coin->Position();
                    if (!coin->Enabled() || p.y <= 0.0f || p.z <= kFrontEdge + 0.5f || std::fabs(p.x) >= kHalfWidth - 0.3f)
                        continue;
                    const float speed = coin->Velocity().Magnitude();
                    if (speed <= result_.maxRestSpeed) continue;
                    result_.maxRestSpeed = speed;
                    result_.restStep = count_;
                    result_.restAt = p;
                    result_.restVelocity = coin->Velocity();
                    result_.restSpin = coin->AngularVelocity();
                    result_.restAbove = 0;
                    for (PhysicsBody* other : table_.Coins()) {
                        const Vector3 q = other->Position();
                        const float dx = q.x - p.x, dz = q.z - p.z;
                        if (other->Enabled() && q.y > p.y + 0.02f && dx * dx + dz * dz < 4 * kCoinRadius * kCoinRadius)
                            ++result_.restAbove;
                    }
                }
                if (++count_ == kRestSteps) {
                    result_.awakeAfterStop = world.AwakeCount();
                    result_.msPerStep = Median(ms_);
                    result_.cpuMsPerStep = Median(cpu_);
                    result_.p90Ms = Quantile(ms_, 0.9);
                    result_.awake = static_cast<double>(awakeSum_) / kMeasureSteps;
                    result_.moving = static_cast<double>(movingSum_) / kMeasureSteps;
                    Next(Phase::Done);
                }
                break;
            case Phase::Done:
                break;
        }
    }

    const Result& Outcome() const { return result_; }

private:
    enum class Phase { Fill, Settle, Measure, Stop, Rest, Done };
    static constexpr int kSettleSteps = 100;
    static constexpr int kMeasureSteps = 600;  // 12 s of pushing
    static constexpr int kStopSteps = 150;
    static constexpr int kRestSteps = 50;

    void Push(Result* result) {
        table_.MovePusher();
        table_.World().Step();
        table_.Judge(result);
        table_.RedropWaiting();
    }
    void Next(Phase phase) {
        phase_ = phase;
        count_ = 0;
    }

    int coins_;
    Table table_;
    Phase phase_ = Phase::Fill;
    int placed_ = 0;
    int count_ = 0;
    std::vector<double> ms_, cpu_;
    long awakeSum_ = 0, movingSum_ = 0;
    Result result_;
};

void Print(int coins, const char* config, uint32_t seed, const Result& r) {
    std::printf("physics_table coins=%d config=%s seed=%u ms_per_step=%.3f cpu_ms_per_step=%.3f p90_ms=%.3f "
                "collected=%d lost=%d tunnelled=%d max_rest_speed=%.4f awake=%.0f awake_after_stop=%d\n",
                coins, config, seed, r.msPerStep, r.cpuMsPerStep, r.p90Ms, r.collected, r.lost, r.tunnelled,
                r.maxRestSpeed, r.awake, r.awakeAfterStop);
    std::fprintf(stderr, "  coins moving faster than 0.12 while pushed: %.0f; deepest sink into the table: %.3f\n",
                 r.moving, -r.deepest);
    if (r.maxRestSpeed <= 0) {
        std::fprintf(stderr, "  no coin moving at rest\n");
    } else {
        std::fprintf(stderr,
                     "  fastest coin at rest: step %d at (%.2f %.3f %.2f), velocity (%.3f %.3f %.3f), spin (%.2f %.2f "
                     "%.2f), %d coins over it\n",
                     r.restStep, r.restAt.x, r.restAt.y, r.restAt.z, r.restVelocity.x, r.restVelocity.y,
                     r.restVelocity.z, r.restSpin.x, r.restSpin.y, r.restSpin.z, r.restAbove);
    }
    std::fflush(stdout);
}

std::vector<int> ParseList(const char* text) {
    std::vector<int> out;
    for (const char* p = text; *p;) {
        char* end = nullptr;
        long v = std::strtol(p, &end, 10);
        if (end == p) break;
        if (v > 0) out.push_back(static_cast<int>(v));
        p = *end == ',' ? end + 1 : end;
    }
    return out;
}

}  // namespace

// Steps one configuration takes before the other has its turn: short enough that both meet
// the same machine load, long enough that each runs on warm caches.
constexpr int kTurnSteps = 20;

// physics_table [--coins 100,300,600] [--seeds 3] [--threads N] [--tuned-only 1]: each seed runs the tuned and the default
// configuration side by side, taking turns (which goes first alternates), so that both meet
// the same machine load. --threads sets the tuned narrowphase's threads (0, the default: the
// machine's cores). --tuned-only 1 runs the tuned configuration alone (no ratios), to try
// settings over many seeds quickly.
int main(int argc, char** argv) {
    std::vector<int> coinCounts{100, 300, 600};
    int seeds = 3;
    bool tunedOnly = false;
    PhysicsSettings tunedSettings;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--coins") == 0) coinCounts = ParseList(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seeds") == 0) seeds = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--threads") == 0) tunedSettings.narrowphaseThreads = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--tuned-only") == 0) tunedOnly = std::atoi(argv[i + 1]) != 0;
    }
    std::vector<double> tunedMs, defaultMs, tunedCpu, defaultCpu;
    for (int coins : coinCounts) {
        for (uint32_t seed = 1; seed <= static_cast<uint32_t>(seeds); ++seed) {
            Scenario tuned(coins, tunedSettings, seed);
            Scenario plain(coins, PhysicsSettings::Default(), seed);
            for (long turn = 0; !tuned.Done() || (!tunedOnly && !plain.Done()); ++turn) {
                if (tunedOnly) {
                    tuned.Advance();
                    continue;
                }
                Scenario& first = turn % 2 == 0 ? tuned : plain;
                Scenario& second = turn % 2 == 0 ? plain : tuned;
                for (int i = 0; i < kTurnSteps; ++i) first.Advance();
                for (int i = 0; i < kTurnSteps; ++i) second.Advance();
            }
            Print(coins, "tuned", seed, tuned.Outcome());
            if (tunedOnly) continue;
            Print(coins, "default", seed, plain.Outcome());
            if (coins == 300) {
                tunedMs.push_back(tuned.Outcome().msPerStep);
                defaultMs.push_back(plain.Outcome().msPerStep);
                tunedCpu.push_back(tuned.Outcome().cpuMsPerStep);
                defaultCpu.push_back(plain.Outcome().cpuMsPerStep);
            }
        }
    }
    auto ratio = [](const std::vector<double>& a, const std::vector<double>& b) {
        double below = Median(b);
        return below > 0 ? Median(a) / below : 0.0;
    };
    if (tunedOnly) return 0;
    std::printf("cpu_ratio_300=%.3f\n", ratio(tunedCpu, defaultCpu));
    std::printf("ratio_300=%.3f\n", ratio(tunedMs, defaultMs));
    return 0;
}
