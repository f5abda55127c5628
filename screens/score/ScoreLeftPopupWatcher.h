#pragma once
// A popup beside the table for every collected special coin, in the template named after its sort.
#include "screens/score/ScorePopupWatcher.h"

namespace Tollgrove::Entity {
class Gift;
}

class ScoreLeftPopupWatcher : public ScorePopupWatcher {
public:
    void GotObject(Tollgrove::Entity::Gift* entity);

protected:
    AnimatorPopup* SpawnPopup() override;
    void ResetPosition() override;
    void Skipped() override;
    void Start() override;

private:
    engine::Ref<Tollgrove::Entity::Gift> entity_;
};
