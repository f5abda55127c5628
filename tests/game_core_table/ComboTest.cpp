/*
 * Exercises the coin combo counter: Dropped hands in a coin, and Update, called once per engine
 * frame, turns it into a combo step or ends the combo after a pause. The fixture records the three
 * static events, and the tests let frames pass between drops and then read the records.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game_core/table/coins/SequenceCoin.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

using namespace Tollgrove::Logics;
using Tollgrove::Enums::PopupType;

class ComboTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        subs_ += SequenceCoin::SequenceCoinDropped.Subscribe(
            [this](const SequenceCoinDroppedParams& p) { steps_.push_back(p); });
        subs_ += SequenceCoin::CoinAttack.Subscribe([this] { ++attacks_; });
        subs_ += SequenceCoin::ComboWasBreaked.Subscribe([this] { ++breaks_; });
    }
    // The collector's frames: one combo step per engine frame.
    void Run(SequenceCoin& combo, double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame at 60 per second: 0.05 s gives 3
        // frames, 0.5 s gives 30.
        int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            combo.Update();
        }
    }
    std::vector<SequenceCoinDroppedParams> steps_;
    int attacks_ = 0, breaks_ = 0;
    engine::SubscriptionSet subs_;
};

TEST_F(ComboTest, FiveCoinsHalfASecondApartMakeOneComboThatBreaksAfterTheTimeout) {
    SequenceCoin combo;
    for (int i = 0; i < 5; ++i) {
        combo.Dropped();
        Run(combo, 0.5);
    }
    ASSERT_EQ(steps_.size(), 5u);
    std::vector<PopupType> kinds{PopupType::SingleCoin, PopupType::DoubleCoin, PopupType::TripleCoin,
                                 PopupType::CoinAttack, PopupType::CoinAttack};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(steps_[i].TypeOfPopup, kinds[i]) << i;
        EXPECT_EQ(steps_[i].NumberCoinInCombo, i + 1);
        EXPECT_EQ(steps_[i].TypeOfSequence, i == 0 ? SequenceCoinEnum::NEW : SequenceCoinEnum::CONTINUE);
    }
    // The fourth and fifth coins both carry the CoinAttack popup, yet the attack event itself came
    // only once.
    EXPECT_EQ(attacks_, 1);
    EXPECT_EQ(breaks_, 0);
    // Together with the 0.5 s run after the fifth coin this makes 1.6 s without a drop, whereas
    // the gaps of 0.5 s kept the combo alive.
    Run(combo, 1.1);
    EXPECT_EQ(breaks_, 1);
    EXPECT_EQ(combo.RealCounter(), 0);
    combo.Dropped();
    Run(combo, 0.1);
    EXPECT_EQ(steps_.back().TypeOfSequence, SequenceCoinEnum::NEW);
    EXPECT_EQ(steps_.back().NumberCoinInCombo, 1);
}

TEST_F(ComboTest, AStepWaitsForAFrameWithTimePassing) {
    SequenceCoin combo;
    combo.Dropped();
    // Frames still run at scale 0 but no time passes in them, so the waiting coin neither becomes
    // a step nor times out.
    engine::Time::SetTimeScale(0);
    Run(combo, 1.0);
    EXPECT_TRUE(steps_.empty());
    EXPECT_EQ(breaks_, 0);
    engine::Time::SetTimeScale(1);
    Run(combo, 0.05);
    EXPECT_EQ(steps_.size(), 1u);
}
