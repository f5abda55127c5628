#pragma once
// The first-run tutorial's small popups. The popup manager does not announce them as shown, and
// the tutorial marks its step done only once the popup is really on screen in a room.
#include <functional>

#include "popups/AnimatorPopup.h"

class TutorialPopup : public AnimatorPopup {
public:
    // Runs once per showing, right after it shows (the tutorial clears its flag here).
    std::function<void()> shown;

    // One that waited in the queue until its room had closed leaves at once, its step still due.
    void Show() override;

private:
    engine::Routine HideOutsideTheRoom();
};

template <Tollgrove::Enums::PopupType Kind>
class TutorialPopupOf : public TutorialPopup {
public:
    PopupType GetPopupType() const override { return Kind; }
};

using TutorialTapHere = TutorialPopupOf<Tollgrove::Enums::PopupType::TutorialTapHere>;
using TutorialPlatformFront = TutorialPopupOf<Tollgrove::Enums::PopupType::TutorialPlatformFront>;
using TutorialPlatformSides = TutorialPopupOf<Tollgrove::Enums::PopupType::TutorialPlatformSides>;
using TutorialCoinAttack = TutorialPopupOf<Tollgrove::Enums::PopupType::TutorialCoinAttack>;
using TutorialShake1 = TutorialPopupOf<Tollgrove::Enums::PopupType::TutorialShake1>;
using TutorialShake2 = TutorialPopupOf<Tollgrove::Enums::PopupType::TutorialShake2>;
