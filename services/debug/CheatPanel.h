#pragma once
// The testers' panel: coins, gold bars, bottles, level and experience typed in and applied when it
// closes, the frame-rate counter switch and the way into the ad test tools. Its inputs are drawn
// in the debug overlay while it shows.
#include <string>

#include "game_core/player/Player.h"
#include "popups/AnimatorPopup.h"

class CheatPanel : public AnimatorPopup {
public:
    static constexpr const char* OnAnimation = "On";
    static constexpr const char* OffAnimation = "Off";
    inline static engine::Event<bool> FpsChecked;

    // The inputs' texts.
    std::string CoinsInput, GoldsInput, BottlesInput, LevelInput, XPInput;
    engine::Ref<engine::UIButton> FpsQualityButton, testAdButton;

    PopupType GetPopupType() const override { return PopupType::CheatPanel; }
    void Show() override;
    void OnClickFpsQuality();
    void TestAdButton_OnClick();
    bool FpsQuality() const { return fpsQuality; }

    static void RegisterTemplate();

protected:
    void OnCreated() override;
    void HideAnimationFinished() override;
    void OnDestroy() override;

private:
    void Draw();
    void Apply();
    bool fpsQuality = false;
    engine::Ref<Player> player;
    int overlay_ = 0;
};
