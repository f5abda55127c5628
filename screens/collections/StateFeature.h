#pragma once
// The three states of the upgrades detail: locked (with the level that opens the feature),
// unlocked (the current and the next value) and at the maximum level.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class UILabel;
}
class ItemOfFeature;

class StateFeature : public engine::Behaviour {
public:
    engine::Ref<engine::UILabel> ValueOfFeature;
    engine::Ref<engine::UILabel> Level;

    virtual void Refresh(ItemOfFeature* selectedItem);
    void SetActive(bool value);
};

class StateLocked : public StateFeature {
public:
    engine::Ref<engine::UILabel> LockedTooltip;
    void Refresh(ItemOfFeature* selectedItem) override;
};

class StateUnlocked : public StateFeature {
public:
    void Refresh(ItemOfFeature* selectedItem) override;
};

class StateUnlockedMax : public StateFeature {
public:
    void Refresh(ItemOfFeature* selectedItem) override;
};
