/*
 * Dropped records a coin and Update reports it, so events are raised from the frame step and not
 * from the collection itself. Each new coin restarts the timeout, and when it runs out the combo
 * is reset and ComboWasBreaked is raised.
 */
#include "game_core/table/coins/SequenceCoin.h"

#include <algorithm>

#include "framework/Utiltity/EventUtility.h"
#include "platform/engine/Time.h"

namespace Tollgrove::Logics {

SequenceCoin::SequenceCoin()
    : popups_{{1, Enums::PopupType::SingleCoin}, {2, Enums::PopupType::DoubleCoin}, {3, Enums::PopupType::TripleCoin},
              {4, Enums::PopupType::CoinAttack}} {}

void SequenceCoin::Dropped() {
    dropped_ = true;
    if (realCounter_ != 0) {
        typeOfSequence_ = SequenceCoinEnum::CONTINUE;
    } else {
        accumulationTime_ = 0;
        typeOfSequence_ = SequenceCoinEnum::NEW;
    }
    realCounter_ += 1;
    timer_ = 0;
    // Limits the popup choice only: a sixth coin shows CoinAttack but is reported as number 6.
    fakeCounter_ = std::clamp(realCounter_, 1, 4);
    needToRiseEvent_ = true;
}

void SequenceCoin::Update() {
    if (!dropped_) return;
    float delta = engine::Time::DeltaTime();
    timer_ += delta;
    accumulationTime_ += delta;
    // The limit is 0, so the report goes out on the first update in which game time advances.
    if (accumulationTime_ > MAX_ACCUMULATION_TIME && needToRiseEvent_) {
        accumulationTime_ = 0;
        Utiltity::EventUtility::Rise(SequenceCoinDropped,
                                     SequenceCoinDroppedParams(typeOfSequence_, popups_.at(fakeCounter_), realCounter_));
        if (realCounter_ == 4) Utiltity::EventUtility::Rise(CoinAttack);
        needToRiseEvent_ = false;
    }
    if (timer_ > SEQUENCE_TIMEOUT) Reset();
}

void SequenceCoin::Reset() {
    realCounter_ = 0;
    timer_ = 0;
    dropped_ = false;
    Utiltity::EventUtility::Rise(ComboWasBreaked);
}

}  // namespace Tollgrove::Logics
