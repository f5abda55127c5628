#pragma once
// The chest an amulet reward comes in: the player opens it, collects the amulet, and the amulet
// flies to the HUD's prizes button. The amulet is counted the moment the chest shows; game time
// stands still from then until the chest has hidden.
#include <memory>
#include <optional>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "screens/score/Message.h"
#include "screens/collections/AmuletInfo.h"

namespace engine {
class AnimationCurve;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

class TreasureChest : public Message {
public:
    static constexpr const char* OpenClip = "Open";
    static constexpr const char* CollectClip = "Collect";
    static constexpr const char* AmuletPath = "Amulet Group/Panel/Amulet";
    static constexpr const char* AmuletProperty = "m_LocalPosition.x";
    // The same flight along y, so the amulet lands on the button wherever the HUD puts it.
    static constexpr const char* AmuletPropertyY = "m_LocalPosition.y";

    // The collected amulet reached the prizes button.
    inline static engine::Event<> TreasureAnimationFinished;

    // Set by the template.
    engine::Ref<engine::UIButton> ChestButton;
    engine::Ref<engine::UIButton> CollectButton;
    engine::Ref<engine::UISprite> AmuletSprite;
    engine::Ref<engine::UILabel> Title;
    // Shown by the open click: the amulet and the collect button.
    engine::Ref<engine::GameObject> AmuletGroup;

    PopupType GetPopupType() const override { return PopupType::TreasureChest; }
    void SetAmulet(const AmuletInfo& value) { amulet = value; }
    const std::optional<AmuletInfo>& Amulet() const { return amulet; }

    void Show() override;
    void OnClickChestButton();
    void OnClickCollectButton();
    // Clip events of "Collect": the amulet has reached the button; the flight is over.
    void PlayPrizesButtonAnimation();
    void CollectAnimationFinished();

    bool IsOpened() const { return opened_; }

protected:
    void OnCreated() override;
    void HideAnimationFinished() override;

private:
    void Play(const char* clip);
    void BendFlightOntoPrizesButton();

    std::optional<AmuletInfo> amulet;
    std::shared_ptr<engine::AnimationCurve> collectAnimCurve;
    bool timeHeld_ = false;
    bool inputTaken_ = false;
    bool opened_ = false;
    bool landed_ = false;
};

// On the chest's animated child: passes the clips' events to the chest.
class TreasureChestView : public engine::Behaviour {
public:
    engine::Ref<TreasureChest> parent;

    void CollectAnimationFinished();
    void PlayPrizesButtonAnimation();

protected:
    void Awake() override;
};
