#pragma once
// The "+amount" bubble beside the coin counter. Prizes, special coins, rewards and regenerated
// coins show for the bubble's show state plus 3 s; plain collected coins keep summing until the
// coin combo breaks.
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/UILabel.h"

namespace engine {
class Animator;
}
class AddedCoinsParams;

class CoinAmountSwitcher : public engine::Behaviour {
public:
    static constexpr const char* ShowAmountTrigger = "ShowAmount";
    static constexpr const char* HideAmountTrigger = "HideAmount";
    static constexpr const char* EmptyAnimation = "Empty";
    static constexpr const char* Plus = "+";

    engine::Ref<engine::UILabel> FirstLabel;
    engine::Ref<engine::Animator> anim;

    void Change(const AddedCoinsParams& param);
    void ResetAnimation();
    void ComboWasBreaked() { PlayHideAmount(); }
    void PlayHideAmount();
    void UpdateUI(int coins);
    void InitializeComponents();

    int Amount() const { return amount_; }
    bool ShowingAmount() const { return showAmount_; }
    bool TimerRunning() const { return hideTimer_.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The params are copied: the routine outlives the event that raised them.
    engine::Routine ChangeRoutine(int coins, int source, bool prizeOrSpecial);
    engine::Routine HideTimer();
    void StartHideTimer();
    void StopHideTimer();
    void TriggerShow();
    void ClosingStep(int coins);
    bool Playing(const char* state) const;

    int amount_ = 0;
    bool showAmount_ = false;
    engine::RoutineHandle hideTimer_;
    engine::Subscription combo_;
};
