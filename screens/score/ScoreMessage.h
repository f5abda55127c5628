#pragma once
// A flying score message: shows a still copy of the collected object over the table and flies
// it to its HUD button along the show clip; the clip's events move older messages back to the
// front and announce the arrival. Returned to the pool "Popups" once hidden.
#include <string>

#include "platform/engine/Object.h"
#include "screens/score/Message.h"

namespace engine {
class TweenPosition;
class UITexture;
}  // namespace engine
namespace Tollgrove::Entity {
class Gift;
}
namespace Tollgrove::Modifier {
class AdjusterScorePrize;
}

class ScoreMessage : public Message {
public:
    inline static const std::string ContainerCoinPath = "Container/Coin";
    inline static const std::string PropertyName = "m_LocalPosition.x";
    // The same flight along y, so the copy lands on the button wherever the layout puts it.
    inline static const std::string PropertyNameY = "m_LocalPosition.y";

    // Set by the template: where the copy is put, and the icon that shows it.
    engine::Ref<engine::Transform> holder;
    engine::Ref<engine::UITexture> icon;

    PopupType GetPopupType() const override { return PopupType::Prize; }
    void InitPosition(int positionZ);
    void StartTween();
    void SetEntity(Tollgrove::Entity::Gift* entity);
    void SetAdjuster(Tollgrove::Modifier::AdjusterScorePrize* adjuster);
    Tollgrove::Entity::Gift* Entity() const;
    // The arrival event of the clip.
    virtual void RiseEvent(const std::string& arg) {}
    bool Arrived() const { return arrived_; }

    void Show() override;

protected:
    void OnCreated() override;
    void HideAnimationFinished() override;
    // Hidden before its arrival (a popup came up): what the arrival would have done, if anything.
    virtual void HiddenBeforeArrival() {}

    bool arrived_ = false;

private:
    engine::Ref<engine::TweenPosition> tweenPosition_;
    engine::Ref<Tollgrove::Modifier::AdjusterScorePrize> adjuster_;
    engine::Ref<Tollgrove::Entity::Gift> entity_;
};
