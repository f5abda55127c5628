#pragma once
// The grid the mega stroke pours its coins into: rows of five points taken from the room's coin
// placements, the depth bounds between rows, and the points of a row of fewer than five coins.
#include <map>
#include <vector>

#include "game_core/table/RowDescription.h"
#include "platform/core/Math.h"
#include "platform/engine/GameObject.h"

class PourArea : public engine::Behaviour {
public:
    inline static std::vector<engine::Vector3> Positions;
    inline static std::vector<Tollgrove::Config::RowDescription> Rows;
    inline static std::map<int, std::vector<engine::Vector3>> EvenOddCoins;

    static void ClearPoints() { Positions.clear(); }
    static void AddPoint(engine::Vector3 point) { Positions.push_back(point); }
    static void AddRow(float min, float max);
    static void CreateRows();
    static void CreateMap();
    // The first row whose bounds hold the depth; 0 when none does.
    static int GetIndexRow(float z);
    // The point; past the grid's end the same column of the last row.
    static engine::Vector3 GetPoint(int index);
    static std::vector<engine::Vector3> GetPoints(int amount);

protected:
    void Awake() override;
};
