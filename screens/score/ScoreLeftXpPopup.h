#pragma once
// The XP coin's popup beside the table: shows the coin's experience and, at its animation event,
// delivers it to the XP bar. Hidden before that event, it delivers the experience as it goes.
#include "platform/engine/Event.h"
#include "screens/score/ScoreLeftPopup.h"
#include "screens/score/ScoreXpAnimationTriggerParams.h"

class ScoreLeftXpPopup : public ScoreLeftPopup {
public:
    inline static engine::Event<const ScoreXpAnimationTriggerParams&> ScoreXpAnimationTrigger;

    // Set by the template: the label showing the experience.
    engine::Ref<engine::UILabel> XP;

    void SetSpecialCoin(Tollgrove::Entity::Gift* entity) override;
    void Show() override;
    void RiseEvent() override;

protected:
    void HideAnimationFinished() override;

private:
    int experience_ = 0;  // taken at once: the coin itself goes back to its pool
    bool delivered_ = true;
};
