#pragma once
// The mutation a coin plays when it turns into a special coin (or when the special coin appears
// in its place): off the coin layer while it plays, so the table's zones leave it alone.
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace engine {
class Animator;
}
namespace Tollgrove::Entity {
class Gift;
}

class CoinMutation : public engine::Behaviour {
public:
    static constexpr const char* CoinMutationAnimation = "CoinMutation";
    static constexpr int MutationLayer = 10;

    engine::Event<CoinMutation*> AnimationFinished;

    void PlayMutation();
    Tollgrove::Entity::Gift* GetEntity() const { return entity_; }
    engine::Transform* GetTransform() const { return transformCached_; }

protected:
    void Awake() override;

private:
    engine::Routine Mutate();

    engine::Transform* transformCached_ = nullptr;
    engine::Animator* animatorCached_ = nullptr;
    Tollgrove::Entity::Gift* entity_ = nullptr;
};
