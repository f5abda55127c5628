#pragma once
// A testers' button that drops a table object: a click drops it straight into the collector, a
// long press onto the table. Its kinds for gold bars, prizes and secret boxes present theirs on the
// table instead of dropping a coin there.
#include <string>

#include "game_core/catalog/Sort.h"
#include "platform/core/Math.h"
#include "popups/widgets/UIButtonEvents.h"

class DebugButton : public Tollgrove::UI::Buttons::UIButtonEvents {
public:
    std::string Category = "Coin";
    Tollgrove::Enums::Sort Sort = Tollgrove::Enums::Sort::Silver;

    // Above the collector, so the object falls straight in.
    static engine::Vector3 Position();
    // What a click does; also reached from the debug window.
    static void DropIntoCollector(const std::string& category, Tollgrove::Enums::Sort sort);

protected:
    void Clicked() override { DropIntoCollector(Category, Sort); }
    void LongPressed() override;
};

// The kinds that are presented on the table rather than dropped as a coin.
class GoldBarDebug : public DebugButton {
protected:
    void LongPressed() override;
};
class PrizeDebug : public GoldBarDebug {};
class SecretBoxDebug : public GoldBarDebug {};
