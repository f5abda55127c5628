#pragma once
// Experience added: an amount, or the collected object whose Experience counts.
#include "game_core/table/coins/Gift.h"
#include "platform/engine/Object.h"

class AddXpParams {
public:
    engine::Ref<Tollgrove::Entity::Gift> Entity;
    int Experience = 0;

    explicit AddXpParams(int experience) : Experience(experience) {}
    explicit AddXpParams(Tollgrove::Entity::Gift* entity) : Entity(entity) {}
    int GetExperience() const {
        if (auto* gift = Entity.Get()) return gift->Experience;
        return Experience;
    }
};
