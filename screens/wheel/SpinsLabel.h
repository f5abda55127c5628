/*
 * Keeps a label in step with the player's spins through a change subscription.
 */
#pragma once
// The wheel scene's count of the player's spins.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class UILabel;
}
class Player;

class SpinsLabel : public engine::Behaviour {
public:
    engine::Ref<engine::UILabel> spinsLabel;
    void UpdateView();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Stays null when Start finds no player; UpdateView then leaves the label alone.
    Player* player = nullptr;
    engine::Subscription changed_;
};
