#pragma once
// The active rows under the prize list's grid, cached on request.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class PrizeRow;

class PrizeRows : public engine::Behaviour {
public:
    void CacheRowsFromChildren();
    void Refresh();
    const std::vector<engine::Ref<PrizeRow>>& Rows() const { return rows; }

private:
    std::vector<engine::Ref<PrizeRow>> rows;
};
