/*
 * Carries a table object through its pooled life. Spawn and despawn messages drive the set-up and
 * the reset, while the frame step keeps the carry sound and mass in line with where the object
 * lies. Collection and loss both end in Despawn, which handles pooled and unpooled objects alike
 * for listeners of OnDisappeared. Save records are built on demand from the current pose.
 */
#include "game_core/table/coins/Gift.h"

#include <cmath>
#include <limits>

#include "framework/Utiltity/EventUtility.h"
#include "game_core/audio/AudioManager.h"
#include "game_core/Const.h"
#include "game_core/player/TableRecord.h"
#include "game_core/table/CoinZone.h"
#include "game_core/table/PusherSurface.h"
#include "game_core/table/Spawner.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RendererComponent.h"

namespace Tollgrove::Entity {

namespace {
constexpr float kCarryStopSqrSpeed = 0.00015f;
constexpr int kCoinLayer = 20;
}  // namespace

void Gift::Awake() {
    // The handlers below use the transform cached here, so creation comes first.
    OnCreated();
    OnMessage("OnSpawned", [this] { OnSpawned(); });
    OnMessage("OnDespawned", [this] { OnDespawned(); });
}

void Gift::OnCreated() {
    rigidbodyCached_ = GetComponent<engine::Rigidbody>();
    transformCached_ = transform();
}

void Gift::Update() { OnFrame(); }

engine::Vector3 Gift::GetRotation() { return transformCached_->EulerAngles(); }

void Gift::OnSpawned() {
    // GetRotation is virtual: the base hands back the current angles and changes nothing, while an
    // override can set a starting pose.
    transformCached_->SetEulerAngles(GetRotation());
    Initialize();
}

void Gift::Initialize() { UpdateMass(); }

void Gift::UpdateMass() {
    const float x = transformCached_->LocalPosition().x;
    const float lowest = std::numeric_limits<float>::lowest();
    const float highest = std::numeric_limits<float>::max();
    float band;
    // The mass grows towards the sides: x = 0 gives 0.9, x = 1.2 gives 1.0 and x = -2 gives 1.1. A
    // shared border such as 1.08 belongs to the inner band, which is tested first.
    if ((x >= -0.926f && x <= 0.55f) || (x >= 0.558f && x <= 1.08f)) band = 0.9f;
    else if ((x >= -1.421f && x <= -0.926f) || (x >= 1.08f && x <= 1.566f)) band = 1.0f;
    else if ((x >= lowest && x <= -1.421f) || (x >= 1.566f && x <= highest)) band = 1.1f;
    else return;  // the gap between 0.55 and 0.558, or no finite position
    SetMass(band);
}

void Gift::SetMass(float value) {
    // Coarse on purpose: an object keeps the band where it was first weighed.
    if (std::fabs(mass_ - value) > 0.5f) {
        // From the initial 0, a first value of 0.9 differs by 0.9 and is written. A later 1.1
        // differs by only 0.2 and is ignored.
        mass_ = value;
        if (rigidbodyCached_) rigidbodyCached_->SetMass(value);
    }
}

std::string Gift::GetLandedSound() { return LandedSound; }

bool Gift::IsPushing() const {
    PusherSurface* surface = PusherSurface::Instance();
    return surface && surface->TouchedList.count(gameObject()) > 0;
}

// The carry sound starts only while the object is pushed inside the coin zone. Once running, it
// survives leaving the zone as long as the push lasts.
void Gift::OnFrame() {
    bool pushed = IsPushing();
    CoinZone* zone = CoinZone::Instance();
    bool inZone = zone && zone->TouchedList.count(gameObject()) > 0;
    if (inZone) {
        if (!isPlaying_ && pushed) {
            AudioManager::PlaySound3DAtTransformAndForget(*this, ElementEvent::Carry, transformCached_);
            isPlaying_ = true;
        } else if (!pushed) {
            // StopSound returns at once when nothing plays, so calling it every frame is harmless.
            StopSound();
        } else if (rigidbodyCached_ && rigidbodyCached_->Velocity().SqrMagnitude() <= kCarryStopSqrSpeed) {
            // A pushed object that has almost come to rest falls silent too; the limit is compared
            // with the squared speed, which avoids a square root.
            StopSound();
        }
    } else if (!pushed) {
        StopSound();
    }
    if (rigidbodyCached_) UpdateMass();
}

void Gift::StopSound() {
    if (!isPlaying_) return;
    engine::Audio::StopGroupOn(Const::GetSoundForEntity(*this, ElementEvent::Carry), transformCached_);
    isPlaying_ = false;
}

void Gift::OnTriggerEnter(engine::Collider* other) {
    if (!other || !playSoundHit_) return;
    if (other->CompareTag("CoinZone") || other->CompareTag("Edge")) AudioManager::PlaySound(GetLandedSound(), 1.0f);
}

engine::RendererComponent* Gift::GetRenderer() {
    if (!rendererCached_) rendererCached_ = GetComponent<engine::RendererComponent>();
    return rendererCached_;
}

void Gift::DroppedBasket() { Despawn(); }

void Gift::DroppedOutside() {
    AudioManager::PlaySound(Const::SOUND_SCORE_COIN_CANCEL, 1.0f);
    Despawn();
}

void Gift::Despawn() {
    if (Spawners::Spawner::IsSpawned(Spawners::Spawner::ENVIRONMENT, transformCached_)) {
        Spawners::Spawner::Despawn(Spawners::Spawner::ENVIRONMENT, transformCached_);
        return;
    }
    // An object from no pool gets the message by hand, so its reset and OnDisappeared still run
    // before it is destroyed.
    gameObject()->BroadcastMessage("OnDespawned");
    engine::Destroy(gameObject());
}

// Puts back what play may have changed, ready for the next spawn. The stored mass is left alone,
// so a reused object keeps it. The event comes last, when listeners see the reset state.
void Gift::OnDespawned() {
    data_.reset();
    if (rigidbodyCached_) rigidbodyCached_->Sleep();
    transformCached_->SetLocalScale({1, 1, 1});
    gameObject()->SetLayer(kCoinLayer);
    wasFirstCollistionEnter_ = false;
    playSoundHit_ = true;
    Utiltity::EventUtility::Rise(OnDisappeared, this);
}

const std::vector<std::string>& Gift::ToData() {
    // The buffer is reused: the next call overwrites the returned record, and despawning discards
    // it. Copy the record to keep it longer.
    if (!data_) data_.emplace(DATA_LENGTH);
    ToData(Sort, transformCached_->Position(), transformCached_->EulerAngles(), *data_);
    return *data_;
}

void Gift::ToData(Enums::Sort sort, engine::Vector3 position, engine::Vector3 euler, std::vector<std::string>& data) {
    TableRecord{sort, position, euler}.WriteTo(data);
}

bool Gift::DecodeData(const std::vector<std::string>& value, Enums::Sort& sort, engine::Vector3& position,
                      engine::Vector3& euler) {
    // On failure the three outputs keep their old values.
    auto record = TableRecord::Decode(value);
    if (!record) return false;
    sort = record->Sort;
    position = record->Position;
    euler = record->Euler;
    return true;
}

}  // namespace Tollgrove::Entity
