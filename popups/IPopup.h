#pragma once
// What every modal popup offers the popup manager and the coexistence stacks.
#include <memory>

#include "platform/engine/Event.h"
#include "popups/PopupType.h"

namespace engine {
class Transform;
}
class PopupsIntegrationManager;

namespace Tollgrove::Popups {

class IPopup {
public:
    virtual ~IPopup() = default;

    // Destroyed after hiding instead of going back to the pool.
    virtual bool DestroyOnHide() const = 0;
    // Raised once hiding has finished.
    virtual engine::Event<IPopup*, Enums::PopupType>& Hided() = 0;
    // Raised when the close button is clicked, before the popup hides.
    virtual engine::Event<IPopup*>& ClickCloseButton() = 0;
    virtual Enums::PopupType GetPopupType() const = 0;
    virtual void Show() = 0;
    virtual engine::Transform* GetTransform() const = 0;
    virtual void DisableColliders() = 0;
    virtual void EnableColliders() = 0;
    virtual void Hide() = 0;
    virtual bool IsInitialized() const = 0;
    // Binds the popup to a coexistence stack, or to none.
    virtual void Initialize(std::shared_ptr<PopupsIntegrationManager> integrationManager) = 0;
    // The device's back key on the top popup: a popup closes the way its own close button does.
    virtual void OnBackKey() { Hide(); }
};

}  // namespace Tollgrove::Popups
