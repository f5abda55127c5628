#pragma once
// The lobby: one portal per room of the game flow, in its order, then a coming-soon item. It
// loads the portals' art one at a time, enters a room from its portal (or shows the room's
// download first), and rebuilds everything when a newer configuration arrives.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class UICenterOnChild;
class UIGrid;
}  // namespace engine
class Game;
class Player;
class Portal;

class LobbyController : public engine::Behaviour {
public:
    engine::Ref<engine::UIGrid> portalsGrid;
    const engine::GameObject* portalTemplate = nullptr;
    const engine::GameObject* commingSoonTemplate = nullptr;
    const engine::GameObject* pointTemplate = nullptr;
    engine::Ref<engine::UICenterOnChild> centerOnChild;

    const std::vector<engine::Ref<Portal>>& Portals() const { return portals; }
    Portal* PreloadPortal() const { return preloadPortal.Get(); }
    engine::GameObject* ComingSoon() const { return commingSoon.Get(); }

    void Portal_Click(Portal* sender);
    void TagManager_Changed();
    void PaymentManager_Initialized();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CreatePortals();
    void Setup(Portal* portal, const std::shared_ptr<Game>& room, const std::shared_ptr<Game>& next);
    engine::Routine LoadPortalsImages();
    engine::Routine UpdatePortals();
    void UnsubscribeFromPortals();
    void EnterApplauchLocation();

    Player* player = nullptr;
    std::vector<engine::Ref<Portal>> portals;
    engine::Ref<Portal> preloadPortal;
    engine::Ref<engine::GameObject> commingSoon;
    engine::Ref<engine::Transform> activePortal;
    std::vector<engine::Subscription> portalClicks_;
    engine::Subscription tagsChanged_;
    engine::Subscription storeReady_;
    bool applauchEntered_ = false;
};
