#pragma once
// One combo popup beside the table per coin combo: a new combo hides the last popup and starts
// another, 10 lower in z while older ones still show.
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Tollgrove::Logics {
struct SequenceCoinDroppedParams;
}
class ScoreRightPopup;
class PopupsIntegrationManager;

class ScoreRightPopupWatcher : public engine::Behaviour {
public:
    static constexpr const char* SCORE_RIGHT_POPUP = "ScoreRightPopup";

    void SequenceCoin_SequenceCoinDropped(const Tollgrove::Logics::SequenceCoinDroppedParams& param);
    ScoreRightPopup* CreatePopup();
    ScoreRightPopup* GetLastPopup() const;
    void HideAnimationFinished(ScoreRightPopup* sender);
    float Z() const { return z_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    float z_ = 0;
    float delta_ = 10;
    std::vector<engine::Ref<ScoreRightPopup>> popups_;
    std::shared_ptr<PopupsIntegrationManager> integrationManager_;
    engine::Ref<engine::Transform> popupsParent_;
    engine::SubscriptionSet subscriptions_;
    std::map<int, engine::Subscription> hided_;
};
