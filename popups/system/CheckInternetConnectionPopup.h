#pragma once
// A plain scene panel, outside the popup manager, that tells the player the connection is gone
// and sends them back to the lobby. Shown and hidden by switching its object on and off.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Transform;
class UIButton;
}  // namespace engine

class CheckInternetConnectionPopup : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "CheckInternetConnectionPopup";

    void Show();
    // Off, then the lobby (the game flow brought up to date, no forced reload).
    void ButtonClick();

    // The panel (inactive) with its message and OK button under `parent`, on the parent's layer.
    static CheckInternetConnectionPopup* Build(engine::Transform* parent);

    // Set in the scene.
    engine::Ref<engine::UIButton> okButton;

protected:
    void Start() override;
};
