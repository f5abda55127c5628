#pragma once
// Inside a popup: shows the seconds until the next regenerated coin and closes the popup when
// the count reaches zero.
#include "platform/engine/Event.h"
#include "popups/IPopup.h"
#include "popups/widgets/Label.h"

class CountDownLabel : public Label {
public:
    static constexpr const char* Time = "00:{0}";

    // -1 empties the text; 0 shows 00:00 and hides the popup.
    void RefreshTime(int seconds);

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override { refresh_.Reset(); }
    void OnDestroy() override { refresh_.Reset(); }

private:
    engine::Ref<engine::Behaviour> box_;  // the popup that holds the label
    engine::Subscription refresh_;
};
