#pragma once
// Base of every loose object on a room's table: what it is (category and sort), what it pays when
// collected, its carry and landing sounds, its mass band, its save record, and its own collection
// step. Kinds override the virtual steps; pooled objects cycle spawned -> on the table ->
// collected or lost -> despawned, keeping their first mass.
#include <optional>
#include <string>
#include <vector>

#include "game_core/catalog/Sort.h"
#include "platform/core/Math.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace engine {
class Rigidbody;
class RendererComponent;
}  // namespace engine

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

    virtual engine::Vector3 GetRotation();
    virtual void OnSpawned();
    // Gets the object ready on the table; kinds add their own set-up.
    virtual void Initialize();
    virtual void SetMass(float value);
    virtual std::string GetLandedSound();
    // Run by the collector when the object fell into the basket.
    virtual void DroppedBasket();

    // Fell anywhere but the basket.
    void DroppedOutside();
    // Takes the object off the table: back to its pool, or destroyed when it came from no pool.
    void Despawn();
    void OnDespawned();
    void UpdateMass();
    bool IsPushing() const;
    void StopSound();

    engine::Transform* GetTransform() const { return transformCached_; }
    engine::Rigidbody* GetRigidbody() const { return rigidbodyCached_; }
    engine::RendererComponent* GetRenderer();
    // The last mass written to the body (0 before the first write).
    float StoredMass() const { return mass_; }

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

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    // The creation step; kinds cache what they need.
    virtual void OnCreated();
    // The per-frame step: carry sound while pushed inside the coin zone, then the mass band.
    virtual void OnFrame();

    bool wasFirstCollistionEnter_ = false;
    bool playSoundHit_ = true;
    bool isPlaying_ = false;

private:
    engine::Rigidbody* rigidbodyCached_ = nullptr;
    engine::Transform* transformCached_ = nullptr;
    engine::RendererComponent* rendererCached_ = nullptr;
    float mass_ = 0;
    std::optional<std::vector<std::string>> data_;
};

}  // namespace Tollgrove::Entity
