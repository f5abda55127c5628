/*
 * Checks cubic Bezier paths: their length, the step from distance to parameter, evenly spaced and
 * per-segment samples, and what happens with too few points. Straight paths are compared with
 * lengths known by hand, curved ones with Reference, a separate brute-force evaluation in double
 * precision. The last test attaches a spline to a game object and checks that its world points
 * follow the object's transform.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/BezierPath.h"
#include "platform/tween/BezierSpline.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// An independent, double-precision evaluation of the same curve, for reference figures.
struct Reference {
    std::vector<std::array<double, 3>> points;  // a fine polyline, start to end
    std::vector<double> along;                  // arc length at each of them

    // Segment s uses control points 3s to 3s+3, so seven points make two segments. Later segments
    // start at i = 1 because their first point is the end of the one before and is already stored.
    explicit Reference(const BezierPath& path, int stepsPerSegment = 200000) {
        const auto& c = path.Points();
        for (int s = 0; s < path.SegmentCount(); ++s)
            for (int i = (s == 0 ? 0 : 1); i <= stepsPerSegment; ++i) {
                // The cubic's weights for the four control points add up to 1; at u = 0.5 they are
                // 1/8, 3/8, 3/8 and 1/8.
                double u = double(i) / stepsPerSegment, v = 1 - u;
                std::array<double, 3> p{};
                for (int a = 0; a < 3; ++a)
                    p[a] = v * v * v * c[s * 3][a] + 3 * v * v * u * c[s * 3 + 1][a] + 3 * v * u * u * c[s * 3 + 2][a] +
                           u * u * u * c[s * 3 + 3][a];
                // Has to run before the push below, while points.back() is still the previous
                // point. The first entry is 0.
                along.push_back(points.empty() ? 0 : along.back() + Distance(points.back(), p));
                points.push_back(p);
            }
    }
    static double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    }
    double Length() const { return along.back(); }
    // Arc length from the start to the polyline point nearest to p.
    double DistanceTo(Vector3 p) const {
        // Searches the whole polyline, so the result is only as fine as its steps. With 20000 per
        // segment these stay under 0.0005 on the curve used here, below the tests' tolerance of
        // 1e-3.
        std::array<double, 3> q{p.x, p.y, p.z};
        size_t best = 0;
        double bestD = 1e30;
        for (size_t i = 0; i < points.size(); ++i)
            if (double d = Distance(points[i], q); d < bestD) {
                bestD = d;
                best = i;
            }
        return along[best];
    }
};

// Two segments: a rising arc, then an S bend that leaves the plane.
BezierPath Curved() {
    // The points around the shared anchor (4, 1, 0) lie on one line at equal distance, so the two
    // segments join smoothly.
    return BezierPath({{0, 0, 0}, {1, 2, 0}, {3, 3, 0}, {4, 1, 0}, {5, -1, 0}, {6, 0, 2}, {8, 2, 1}});
}

TEST(BezierPathTest, StraightPathsMeasureExactly) {
    struct Case {
        std::vector<Vector3> points;
        float length;
    };
    // In the last case each step is (1, 2, 2), which has length 3, so six steps over two segments
    // make 18.
    const Case cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 3.0f},
        {{{0, 0, 0}, {0.2f, 0, 0}, {2.5f, 0, 0}, {3, 0, 0}}, 3.0f},  // uneven handles, same line
        {{{1, 1, 1}, {2, 3, 3}, {3, 5, 5}, {4, 7, 7}, {5, 9, 9}, {6, 11, 11}, {7, 13, 13}}, 18.0f},
    };
    for (const Case& c : cases) {
        BezierPath path(c.points);
        EXPECT_FLOAT_EQ(path.Length(), c.length);
        float sum = 0;
        for (int s = 0; s < path.SegmentCount(); ++s) sum += path.SegmentLength(s);
        EXPECT_FLOAT_EQ(sum, c.length);
        // Half the distance is half way along the line, wherever the handles put the parameter.
        Vector3 mid = path.PointAtDistance(c.length / 2);
        Vector3 expected = (c.points.front() + c.points.back()) * 0.5f;
        EXPECT_NEAR(Vector3::Distance(mid, expected), 0.0f, 1e-5f);
    }
}

TEST(BezierPathTest, CurvedPathMatchesAFineNumericReference) {
    for (const BezierPath& path : {Curved(), BezierPath({{0, 0, 0}, {0, 5, 0}, {5, 5, 0}, {5, 0, 0}})}) {
        double reference = Reference(path).Length();
        // The tolerance grows with the path: one millionth of its length.
        EXPECT_NEAR(path.Length(), reference, reference * 1e-6);
    }
}

TEST(BezierPathTest, DistanceAndParameterAgree) {
    BezierPath path = Curved();
    Reference reference(path, 20000);
    float length = path.Length();
    // Fractions on both sides of the joint, so the lookup is tested in each segment.
    for (float fraction : {0.1f, 0.37f, 0.5f, 0.81f}) {
        float t = path.ParameterAtDistance(length * fraction);
        EXPECT_EQ(path.PointAtDistance(length * fraction), path.PointAt(t));
        EXPECT_NEAR(reference.DistanceTo(path.PointAt(t)), length * fraction, 1e-3) << fraction;
    }
    // Distances off either end are clamped to the start or the end of the path.
    EXPECT_EQ(path.ParameterAtDistance(-1), 0.0f);
    EXPECT_EQ(path.ParameterAtDistance(length + 1), 1.0f);
}

TEST(BezierPathTest, EvenSamplesAreEquallySpacedAlongTheCurve) {
    BezierPath path = Curved();
    const int count = 11;
    std::vector<Vector3> samples = path.EvenSamples(count);
    ASSERT_EQ(samples.size(), static_cast<size_t>(count));
    EXPECT_EQ(samples.front(), path.PointAt(0));
    EXPECT_EQ(samples.back(), path.PointAt(1));
    Reference reference(path, 20000);
    // Eleven samples leave ten gaps, since both ends are included.
    double step = reference.Length() / (count - 1);
    for (int i = 1; i < count; ++i) {
        EXPECT_NEAR(reference.DistanceTo(samples[i]) - reference.DistanceTo(samples[i - 1]), step, 1e-3) << i;
        // A chord is never longer than the arc it cuts.
        EXPECT_LE(Vector3::Distance(samples[i - 1], samples[i]), step + 1e-4) << i;
    }
    EXPECT_TRUE(path.EvenSamples(0).empty());
    // A single sample is the start, although there is no gap to divide the length by.
    EXPECT_EQ(path.EvenSamples(1), std::vector<Vector3>{path.PointAt(0)});
}

TEST(BezierPathTest, SamplingByDivisionsRunsStartToEnd) {
    BezierPath path = Curved();
    std::vector<Vector3> samples = path.Sample(50);
    // Fifty divisions in each of two segments, with the shared anchor stored once, give 101
    // points, so index 50 is that anchor.
    ASSERT_EQ(samples.size(), 2u * 50 + 1);
    EXPECT_EQ(samples.front(), path.Points()[0]);
    EXPECT_EQ(samples[50], path.Points()[3]);  // the middle anchor
    EXPECT_EQ(samples.back(), path.Points()[6]);
    // Zero is treated as one division, which leaves just the three anchors.
    EXPECT_EQ(path.Sample(0).size(), 3u);  // at least one division per segment
}

TEST(BezierPathTest, DegenerateAndEditedPaths) {
    BezierPath empty;
    EXPECT_EQ(empty.Length(), 0.0f);
    EXPECT_EQ(empty.PointAt(0.5f), Vector3{});
    EXPECT_TRUE(empty.Sample(10).empty());
    // Two points are too few for a cubic, so the path has no segment and each lookup falls back to
    // the first point.
    BezierPath dot({{1, 2, 3}, {4, 5, 6}});  // not a whole segment
    EXPECT_EQ(dot.SegmentCount(), 0);
    EXPECT_EQ(dot.PointAt(1), Vector3(1, 2, 3));
    EXPECT_EQ(dot.PointAtDistance(3), Vector3(1, 2, 3));

    BezierPath path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {9, 9, 9}});  // a stray point is ignored
    EXPECT_EQ(path.SegmentCount(), 1);
    EXPECT_FLOAT_EQ(path.Length(), 3.0f);
    // The length was already read as 3 above, so these edits also show that it is brought up to
    // date. The points end at x 0, 1, 4 and 6, a straight line of 6.
    path.SetPoint(3, {6, 0, 0});
    path.SetPoint(2, {4, 0, 0});
    path.SetPoint(99, {1, 1, 1});  // out of range: nothing
    EXPECT_FLOAT_EQ(path.Length(), 6.0f);
}

class BezierSplineTest : public EngineFixture {};

TEST_F(BezierSplineTest, WorldPointsFollowTheObjectAndAMovedEndRebuilds) {
    GameObject* go = GameObject::Create("FlyPath");
    go->transform()->SetPosition({10, 0, 0});
    go->transform()->SetLocalScale({2, 2, 2});
    auto* spline = go->AddComponent<BezierSpline>(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // The local end (3, 0, 0) is doubled by the scale and moved by 10, which gives 16.
    EXPECT_EQ(spline->WorldPointAt(1), Vector3(16, 0, 0));
    // The distance is measured in local units: 1.5 is half of the local length 3, and 1.5 * 2 + 10
    // = 13.
    EXPECT_NEAR(spline->WorldPointAtDistance(1.5f).x, 13.0f, 1e-5f);

    // Bend the end over a target: its x and y move, its z stays.
    Vector3 local = go->transform()->InverseTransformPoint({16, 8, 0});
    Vector3 last = spline->Points().back();
    spline->SetPoint(spline->PointCount() - 1, {local.x, local.y, last.z});
    // Called after the edit and before the spline is read again.
    spline->Rebuild();
    EXPECT_EQ(spline->WorldPointAt(1), Vector3(16, 8, 0));
    // The end is now at local (3, 4, 0), 5 away from the start in a straight line, so the curve
    // must be longer than the former 3.
    EXPECT_GT(spline->Length(), 3.0f);
}

}  // namespace
