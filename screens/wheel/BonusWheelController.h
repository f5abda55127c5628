#pragma once
// The bonus wheel scene: twelve sectors from the tag "wheel"; a spin costs one of the player's
// spins, turns the wheel by 1 to 12 sectors on from where it stood, and the landing sector's
// reward is collected. The reward is kept on disk from the spin until it is paid, so quitting
// between the spin and the collect loses nothing. Closing returns to the room played last.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "screens/wheel/SectorData.h"
#include "screens/wheel/SectorView.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
class UIButton;
class UILabel;
}  // namespace engine


class BonusWheelController : public engine::Behaviour {
public:
    static constexpr const char* SceneName = "BonusWheel";
    static constexpr const char* Tag = "wheel";
    static constexpr const char* PendingRewardKey = "BonusWheelReward";
    static constexpr int Sectors = 12;
    enum class State { ReadyToSpin = 0, Rotation = 1 };

    engine::Ref<engine::Animator> animatorController;
    engine::Ref<engine::UIButton> spinButton, collectButton, closeButton;
    std::vector<engine::Ref<SectorView>> sectors;
    engine::Ref<engine::GameObject> rewardCoinIcon, rewardGoldBarIcon, rewardMegaCoinIcon, rewardCoinShowerIcon;
    engine::Ref<engine::UILabel> rewardAmountLabel;
    engine::Ref<engine::Transform> wheelContainer;

    static void StartMinigame();
    // The wheel's sectors from the current configuration; none (logged) switches the wheel off.
    static std::optional<std::vector<SectorData>> ReadSectors(bool log);
    // A reward spun and not collected (the game quit in between) is paid now.
    static bool PayPendingReward();

    void SpinButton_OnClick();
    void CollectButton_OnClick();
    void CloseButton_OnClick();
    void RotationFinish_AnimationEvent();

    State CurrentState() const { return currentState; }
    SectorView* CurrentSector() const { return currentSector.Get(); }
    int CurrentSectorNumber() const { return currentSectorNumber; }
    int AdditionalSectorNumber() const { return additionalSectorNumber; }
    // The sector of a draw given the offset: s, or s - sectors past the last one.
    static int CurrectSectorNumber(int sectorNumber, int additionalValue);
    // For tests: the next draw instead of a random one.
    inline static std::optional<int> nextDraw;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;

private:
    void Spin();
    static void CollectReward(const SectorData& data);
    static void AddCoinsData(const std::string& category, int sort, int count);
    void ResetRotation();
    void ShowOutOfSpinPopup();
    int GetSectorNumber();
    SectorView* GetSectorViewByNumber(int number);
    bool InitializeSectors();
    void InitializeReward(const SectorData& data);
    void StartGame();
    static void StorePending(const SectorData& data);
    static void ClearPending();

    State currentState = State::ReadyToSpin;
    engine::Ref<SectorView> currentSector;
    int currentSectorNumber = 0;
    engine::Ref<engine::Transform> wheelParentWithWrongPosition;
    int additionalSectorNumber = 0;
};
