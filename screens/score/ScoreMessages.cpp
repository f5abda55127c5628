/*
 * Builds the anchor objects that score messages and popups are placed on, and holds the
 * constructor of the finished-animation parameters.
 */
#include "screens/score/ScoreMessages.h"

#include "platform/engine/Transform.h"
#include "screens/hud/AnimationAddingFinishedParams.h"
#include "game_core/table/coins/Gift.h"

AnimationAddingFinishedParams::AnimationAddingFinishedParams(Tollgrove::Entity::Gift* entity, std::string category)
    : Category(std::move(category)), Entity(entity) {}

ScoreMessages* ScoreMessages::Create(engine::Transform* parent) {
    auto* root = engine::GameObject::Create("ScoreMessages", parent);
    // Without a parent the layer is 0; the anchors take the root's layer in turn.
    root->SetLayer(parent ? parent->gameObject()->Layer() : 0);
    auto* anchors = root->AddComponent<ScoreMessages>();
    auto anchor = [&](const char* name, engine::Vector3 at) {
        auto* go = engine::GameObject::Create(name, root->transform());
        go->SetLayer(root->Layer());
        go->transform()->SetLocalPosition(at);
        return go->transform();
    };
    // Over the front of the table, and either side of it a little higher.
    anchors->Center = anchor("Center", {0, -180, 0});
    // Left and Right mirror each other at x -160 and 160, both 220 above Center (40 against -180).
    anchors->Left = anchor("Left", {-160, 40, 0});
    anchors->Right = anchor("Right", {160, 40, 0});
    return anchors;
}
