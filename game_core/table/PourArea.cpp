/*
 * Keeps the pour grid in static lists shared by all callers. Awake empties them, so points are
 * added after it, and CreateRows and CreateMap run once the points are in, since both read
 * Positions.
 */
#include "game_core/table/PourArea.h"

#include <algorithm>
#include <cmath>

#include "framework/MathUtility.h"

void PourArea::Awake() {
    Positions.clear();
    Rows.clear();
    EvenOddCoins.clear();
}

void PourArea::AddRow(float min, float max) { Rows.push_back({min, max}); }

void PourArea::CreateRows() {
    Rows.clear();
    std::vector<float> depths;
    for (size_t i = 0; i < Positions.size(); i += 5) {
        // The first point stands for its row of five. Depths -3 and -4 give the bounds -2.49 and
        // -3.49; dropping the older depth lets the next pair start at -4, so n rows give n - 1
        // bounds.
        depths.push_back(Positions[i].z);
        if (depths.size() == 2) {
            AddRow(0.51f - std::fabs(depths[0]), 0.51f - std::fabs(depths[1]));
            depths.erase(depths.begin());
        }
    }
}

void PourArea::CreateMap() {
    EvenOddCoins.clear();
    if (Positions.empty()) return;
    auto p = [](int i) { return GetPoint(i); };
    auto mid = [](float a, float b) { return MathUtility::GetMiddleValue(a, b); };
    EvenOddCoins[1] = {p(2)};
    // Even amounts sit between neighbouring columns, at height 3.1 and depth 0; odd ones reuse the
    // grid points as they are.
    EvenOddCoins[2] = {{mid(p(1).x, p(2).x), 3.1f, 0}, {mid(p(3).x, p(4).x), 3.1f, 0}};
    EvenOddCoins[3] = {p(1), p(2), p(3)};
    EvenOddCoins[4] = {{mid(p(0).x, p(1).x), 3.1f, 0},
                       {mid(p(1).x, p(2).x), 3.1f, 0},
                       {mid(p(2).x, p(3).x), 3.1f, 0},
                       {mid(p(3).x, p(4).x), 3.1f, 0}};
}

int PourArea::GetIndexRow(float z) {
    for (size_t i = 0; i < Rows.size(); ++i)
        if (z < Rows[i].Z1 && z <= Rows[i].Z2) return static_cast<int>(i);
    return 0;
}

engine::Vector3 PourArea::GetPoint(int index) {
    const int count = static_cast<int>(Positions.size());
    if (index >= 0 && index < count) return Positions[index];
    // Past the grid the same column of the last row: a coin at the origin would land inside the
    // pusher and stay behind it for good.
    if (count == 0) return {0, 3.1f, -3.0f};
    // With 15 points, index 17 takes row start 10 and column 2, so point 12; the min covers a last
    // row that is not full.
    const int lastRow = (count - 1) / 5 * 5;
    const int column = std::max(index, 0) % 5;
    return Positions[std::min(lastRow + column, count - 1)];
}

std::vector<engine::Vector3> PourArea::GetPoints(int amount) {
    auto it = EvenOddCoins.find(amount);
    return it != EvenOddCoins.end() ? it->second : std::vector<engine::Vector3>{};
}
