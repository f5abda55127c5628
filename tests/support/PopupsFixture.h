#pragma once
// The popup manager with its templates, and test popups registered under chosen kinds: each has
// the real view, backdrop and animator of the game's popups unless asked to go without.
#include <string>

#include "platform/ui/UICamera.h"
#include "popups/AnimatorPopup.h"
#include "popups/PopupsManager.h"
#include "support/EngineFixture.h"

class TestPopup : public AnimatorPopup {
public:
    PopupType type = PopupType::Shop;
    int hidedCount = 0;
    PopupType GetPopupType() const override { return type; }

protected:
    void HideAnimationFinished() override { ++hidedCount; }
};

class PopupsFixture : public EngineFixture {
protected:
    using PopupType = Tollgrove::Enums::PopupType;
    using IPopup = Tollgrove::Popups::IPopup;

    void SetUp() override;
    void TearDown() override;

    struct Options {
        bool animator = true;
        bool pauseTime = false;
        bool fullScreen = false;
    };
    // Registers a TestPopup template under the kind's name.
    static void Register(PopupType type, Options options);
    static void Register(PopupType type) { Register(type, Options{}); }
    static PopupsManager& Manager() { return *PopupsManager::Instance(); }
    static TestPopup* Spawn(PopupType type) { return dynamic_cast<TestPopup*>(Manager().Spawn(type)); }
    // Whether the popup's colliders take touches.
    static bool CollidersOn(const AnimatorPopup* popup);
    static bool InPool(const AnimatorPopup* popup);
    // Long enough for any show or hide animation to end.
    void Settle() { Seconds(0.5); }
};
