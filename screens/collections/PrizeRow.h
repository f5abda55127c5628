#pragma once
// One row of the prize list; refreshes every count label under it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class PresenterLabel;

class PrizeRow : public engine::Behaviour {
public:
    void Refresh();
    const std::vector<engine::Ref<PresenterLabel>>& Labels() const { return labels; }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<PresenterLabel>> labels;
};
