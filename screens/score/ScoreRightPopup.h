#pragma once
// The combo popup beside the table: one per combo, it shows the combo's step (single, double,
// triple coin, coin attack) view by view with their sounds, each view a little nearer in z, and
// hides when the combo breaks or a new one begins.
#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/tweens/AnimatedAlpha.h"
#include "screens/score/ScorePopup.h"

namespace engine {
class Animator;
}
class ScoreRightPopupView;

class ScoreRightPopup : public ScorePopup {
public:
    static constexpr const char* DIRECTION_TRIGGER = "Direction";
    static constexpr int HideLayer = 1;

    // Set by the template.
    std::string explosionTemplate;
    engine::Ref<engine::Animator> SingleView, DoubleView, TripleView, AttackView;
    engine::Ref<engine::AnimatedAlpha> Anchor;

    PopupType GetPopupType() const override { return PopupType::ScoreRight; }
    void ChangeParent(engine::Transform* parent, engine::Vector3 localPosition) override;
    void Show(PopupType type);
    void HideRightNow();
    void ActivateNextMessage(engine::Animator* previous, engine::GameObject* next);
    void SetPositionZ(engine::Transform* view);
    void SetActive(bool active);
    void ComboWasBreaked() { HideRightNow(); }
    float Z() const { return z_; }

protected:
    void OnCreated() override;
    void OnDestroy() override;
    void HideAnimationFinished() override;
    engine::Routine HideRoutine() override;

private:
    engine::GameObject* ViewObject(const engine::Ref<engine::Animator>& view) const;
    void ShowBase() { AnimatorPopup::Show(); }

    engine::Ref<engine::GameObject> singleViewObject_, doubleViewObject_, tripleViewObject_, attackViewObject_;
    engine::Ref<ScoreRightPopupView> scoreRightPopupView_;
    float z_ = 0;
    float delta_ = 0.1f;
    engine::RoutineHandle hiding_;
    engine::Subscription comboBreak_;
};
