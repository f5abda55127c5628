#pragma once
// What landed on the prizes button, kept for the reaction it plays: a prize (with its category)
// or a deferred step (the magic potion, a treasure).
#include <memory>
#include <string>

#include "platform/engine/Object.h"

namespace Tollgrove::Entity {
class Gift;
}
class IExecutor;

class AnimationAddingFinishedParams {
public:
    std::string Category;
    engine::Ref<Tollgrove::Entity::Gift> Entity;
    std::shared_ptr<IExecutor> Executor;

    AnimationAddingFinishedParams() = default;
    AnimationAddingFinishedParams(std::shared_ptr<IExecutor> executor, std::string category)
        : Category(std::move(category)), Executor(std::move(executor)) {}
    AnimationAddingFinishedParams(Tollgrove::Entity::Gift* entity, std::string category);
};
