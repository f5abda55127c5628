#pragma once
// The first-run tutorial of a room: four popups at the first visit, one at the first four-coin
// combo, one at the first plain or mega coin collected, and one two seconds after the shake meter
// first fills a sector. Each flag in the record is cleared once its popup has shown.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "popups/PopupType.h"

class GameInfo;
class Player;
class TutorialPopup;

class TutorialController : public engine::Behaviour {
public:
    inline static engine::Event<> TutorialSequenceFinished;

    float delay = 0.25f;

    void SetUser(Player* value);
    // Spawns the popup and shows it through the popup queue.
    static TutorialPopup* ShowTutorialPopup(Tollgrove::Enums::PopupType kind);

    void SequenceCoin_CoinAttack();
    void SequenceCoin_SequenceCoinDropped();
    void ShakeWidgetAnimationLogic_SectorWasFilled();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine OpeningChain();
    engine::Routine ShowShake2WithDelay(float delayBeforePopup);
    // Shows the step's popup; its flag goes once the popup is on screen.
    TutorialPopup* ShowStep(Tollgrove::Enums::PopupType kind, bool GameInfo::*flag);
    engine::Routine WaitHidden(TutorialPopup* popup);

    Player* player = nullptr;
    bool coinAttackPending_ = false;
    engine::Subscription coinAttack_, coinDropped_, sectorFilled_;
};
