#pragma once
// The HUD's gold-bar counter: adds and spends follow the hub at once, bars from the table 0.15 s
// after their flying message arrives. Publishes where gold-bar messages fly to.
#include <optional>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/UILabel.h"
#include "screens/score/ScoreGoldMessageAnimationTriggerParams.h"

namespace engine {
class Animator;
}
class PercentOfScoreLabelAnimator;
class Player;

class GoldLabelController : public engine::Behaviour {
public:
    static constexpr const char* AddingGoldBarTrigger = "AddingGoldBar";
    // The transform gold-bar messages fly to: the counter created last.
    inline static engine::Ref<engine::Transform> CenterOfButton;

    // Set by the HUD: the icon's transform, the number's label and the counter's count-up.
    engine::Ref<engine::Transform> Center;
    engine::Ref<engine::UILabel> uiLabel;
    engine::Ref<PercentOfScoreLabelAnimator> percentOfScore;

    void OnAddGold(int amount);
    void OnRemoveGolds(int amount);
    void ScoreGoldMessageAnimationTrigger(const ScoreGoldMessageAnimationTriggerParams& param);
    void NeedToAddValue();
    void AddGold(int amount);
    void AddGoldWithoutUI(int amount) { amounts_ += amount; }
    void UpdateLabel();
    int Amounts() const { return amounts_; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine AddPendingLater();
    void Subscribe();

    int amounts_ = 0;
    engine::Ref<engine::Animator> anim_;
    std::optional<ScoreGoldMessageAnimationTriggerParams> param_;
    engine::Ref<Player> player_;
    engine::SubscriptionSet subscriptions_;
};
