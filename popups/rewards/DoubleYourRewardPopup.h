#pragma once
// Asks the player to watch a video for a doubled reward. Finished(true) once the video was
// watched to a successful end; Finished(false) when no video could start or the popup was closed.
#include <optional>

#include "offers/ScenarioLocation.h"
#include "popups/AnimatorPopup.h"

class OffersManager;

class DoubleYourRewardPopup : public AnimatorPopup {
public:
    // Set in the template.
    engine::Ref<engine::UIButton> watchVideoButton;

    engine::Event<bool> Finished;

    PopupType GetPopupType() const override { return PopupType::DoubleYourReward; }
    void Initialize(ScenarioLocation location) { adLocation = location; }
    using AnimatorPopup::Initialize;
    void WatchVideoButton_OnClick();

protected:
    void Start() override;
    void OnDestroy() override;
    void OnClickCloseButton() override;

private:
    void Finish(bool watched);

    std::optional<ScenarioLocation> adLocation;
    engine::Ref<OffersManager> offersManager;
    engine::Subscription offerFinished_;
};
