#pragma once
// Combo tracking: ordinary coins collected at most 1.5 s of game time apart form a combo; each
// counted coin is reported as a step, the fourth also as CoinAttack.
#include <map>

#include "popups/PopupType.h"
#include "platform/engine/Event.h"

namespace Tollgrove::Logics {

enum class SequenceCoinEnum { NEW = 0, CONTINUE = 1 };

struct SequenceCoinDroppedParams {
    SequenceCoinEnum TypeOfSequence;
    Enums::PopupType TypeOfPopup;
    int NumberCoinInCombo;

    SequenceCoinDroppedParams(SequenceCoinEnum typeOfSequence, Enums::PopupType typeOfPopup, int numberCoinInCombo)
        : TypeOfSequence(typeOfSequence), TypeOfPopup(typeOfPopup), NumberCoinInCombo(numberCoinInCombo) {}
};

class SequenceCoin {
public:
    static constexpr float SEQUENCE_TIMEOUT = 1.5f;
    static constexpr float MAX_ACCUMULATION_TIME = 0.0f;

    inline static engine::Event<const SequenceCoinDroppedParams&> SequenceCoinDropped;
    inline static engine::Event<> ComboWasBreaked;
    inline static engine::Event<> CoinAttack;

    SequenceCoin();
    void Dropped();
    // The combo step, every frame the collector runs.
    void Update();
    int RealCounter() const { return realCounter_; }

private:
    void Reset();

    float timer_ = 0;
    float accumulationTime_ = 0;
    SequenceCoinEnum typeOfSequence_ = SequenceCoinEnum::NEW;
    bool needToRiseEvent_ = false;
    int fakeCounter_ = 0;
    int realCounter_ = 0;
    bool dropped_ = false;
    std::map<int, Enums::PopupType> popups_;
};

}  // namespace Tollgrove::Logics
