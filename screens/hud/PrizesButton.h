#pragma once
// The HUD's prizes button: opens the collections popup, and is where everything that flies from
// the table lands (prizes, puzzle pieces, the potion, treasures). A landing plays "AddItem"; at
// its end a puzzle piece opens the puzzle tab and a prize completing a set announces the set.
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "popups/widgets/Button.h"
#include "screens/hud/AnimationAddingFinishedParams.h"

class PrizesData;
namespace Tollgrove::Entity {
class Gift;
}

class PrizesButton : public Tollgrove::UI::Buttons::Button {
public:
    static constexpr const char* ADD_ITEM_TRIGGER = "AddItem";
    // The aim of everything that flies to the prizes button: the button created last.
    inline static engine::Ref<engine::Transform> CenterOfButton;

    engine::Ref<engine::Transform> Center;

    void Click() override;
    void PrizeAnimationFinished(Tollgrove::Entity::Gift* prize);
    // The magic potion, or a treasure chest's amulet, reached the button.
    void PotionAnimationFinished();
    void TreasureAnimationFinished();
    // A deferred step's landing (the magic potion, a treasure): run when "AddItem" ends.
    void ExecutorLanded(std::shared_ptr<IExecutor> executor, const std::string& category);
    void AnimationFinished();
    static void PrizeDropped(Tollgrove::Entity::Gift* prize);
    static std::shared_ptr<PrizesData> GetPrizeDataByCategory(const std::string& category);
    const AnimationAddingFinishedParams& Args() const { return args_; }

protected:
    void OnCreated() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Landed(AnimationAddingFinishedParams args);

    AnimationAddingFinishedParams args_;
    engine::SubscriptionSet subscriptions_;
};
