#pragma once
// Base of every loose object on a room's table: what it is (category and sort), what it pays when
// collected, and its save record. This holds what the saved table needs; the table's own
// behaviour (sounds, collection steps, pooling) grows on it with the table.
#include <optional>
#include <string>
#include <vector>

#include "game_core/Sort.h"
#include "platform/core/Math.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace Tollgrove::Entity {

class Gift : public engine::Behaviour {
public:
    static constexpr int DATA_LENGTH = 7;

    // Any table object leaving the table.
    inline static engine::Event<Gift*> OnDisappeared;

    std::string LandedSound;
    std::string Category;
    Enums::Sort Sort = Enums::Sort::Simple;
    int Amount = 1;
    int Experience = 1;

    // Gets the object ready on the table; kinds add their own set-up.
    virtual void Initialize() {}

    void WasFirstCollisionEnter(bool value) { wasFirstCollistionEnter_ = value; }
    bool IsWasFirstCollision() const { return wasFirstCollistionEnter_; }
    void PlaySoundHit(bool value) { playSoundHit_ = value; }
    bool IsPlaySoundHit() const { return playSoundHit_; }

    // The save record at the object's world pose, kept and refilled between calls.
    const std::vector<std::string>& ToData();
    static void ToData(Enums::Sort sort, engine::Vector3 position, engine::Vector3 euler, std::vector<std::string>& data);
    // False for a record that is not seven texts of a sort and six invariant numbers.
    static bool DecodeData(const std::vector<std::string>& value, Enums::Sort& sort, engine::Vector3& position,
                           engine::Vector3& euler);

    // Takes the object off the table: it forgets its record, raises OnDisappeared and goes away.
    void Despawn();

private:
    bool wasFirstCollistionEnter_ = false;
    bool playSoundHit_ = true;
    std::optional<std::vector<std::string>> data_;
};

}  // namespace Tollgrove::Entity
