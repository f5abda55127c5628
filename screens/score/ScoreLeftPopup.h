#pragma once
// The popup beside the table for a collected special coin: shows it, then hides itself and goes
// back to the pool "Popups".
#include "platform/engine/Object.h"
#include "platform/ui/UILabel.h"
#include "screens/score/ScorePopup.h"

namespace Tollgrove::Entity {
class Gift;
}

class ScoreLeftPopup : public ScorePopup {
public:
    // Set by the template: the caption naming the coin.
    engine::Ref<engine::UILabel> caption;

    PopupType GetPopupType() const override { return PopupType::ScoreLeft; }
    virtual void SetSpecialCoin(Tollgrove::Entity::Gift* entity);
    void ChangeParent(engine::Transform* parent, engine::Vector3 localPosition) override;

protected:
    void ShowingAnimationFinished(AnimatorPopup* popup) override;
    void HideAnimationFinished() override;

    engine::Ref<Tollgrove::Entity::Gift> entity;
};
