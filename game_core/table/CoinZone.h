#pragma once
// The coins inside the trigger volume over the playing field; plays the sliding sound while
// one of them moves fast enough.
#include <unordered_set>
#include <vector>

#include "framework/Singleton.h"

namespace engine {
class Rigidbody;
}

class CoinZone : public Singleton<CoinZone> {
public:
    std::unordered_set<engine::GameObject*> TouchedList;
    bool IsPlaying = false;

    float GetMaxSpeed() const;
    bool IsExistCoin() const { return !rigidbodyList_.empty(); }
    void StopPlaySoundMove();

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodyList_;
};
