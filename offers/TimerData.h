#pragma once
// Countdown settings of a time-limited offer's view: the marker ids of its elements.
#include <string>

namespace Offers {

class TimerData {
public:
    bool supportTray = true;
    bool fullFormat = false;
    std::string timeLabelId = "Timer";
    std::string ordinaryBlockId = "OrdinaryBlock";
    std::string clockBlockId = "ClockBlock";
    std::string clockBlockTimeIsUpId = "ClockBlockTimeIsUp";
    std::string clockTextId = "ClockText";

    template <class V>
    void Members(V& v) {
        v("supportTray", supportTray);
        v("fullFormat", fullFormat);
        v("timeLabelId", timeLabelId);
        v("ordinaryBlockId", ordinaryBlockId);
        v("clockBlockId", clockBlockId);
        v("clockBlockTimeIsUpId", clockBlockTimeIsUpId);
        v("clockTextId", clockTextId);
    }
};

}  // namespace Offers
