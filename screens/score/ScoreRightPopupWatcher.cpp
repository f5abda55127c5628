/*
 * Keeps combo popups in order from oldest to newest in popups_. A dropped sequence coin reaches
 * the handler, which for a new combo hides the newest popup and spawns another from the pool, then
 * shows the coin's popup type on the newest one. When a hide animation ends, the popup's own event
 * leads to HideAnimationFinished, which takes it off the list.
 */
#include "screens/score/ScoreRightPopupWatcher.h"

#include <algorithm>

#include "game_core/table/coins/SequenceCoin.h"
#include "platform/pool/PoolManager.h"
#include "popups/PopupsIntegrationManager.h"
#include "popups/PopupsManager.h"
#include "screens/score/ScoreMessages.h"
#include "screens/score/ScoreRightPopup.h"

using Tollgrove::Logics::SequenceCoin;
using Tollgrove::Logics::SequenceCoinEnum;

void ScoreRightPopupWatcher::Start() {
    z_ = 0;
    integrationManager_ = std::make_shared<PopupsIntegrationManager>(nullptr, nullptr);
    if (ScoreMessages* anchors = PopupsManager::GetScoreMessages()) popupsParent_ = anchors->Right;
    subscriptions_ += SequenceCoin::SequenceCoinDropped.Subscribe(
        [this](const Tollgrove::Logics::SequenceCoinDroppedParams& p) { SequenceCoin_SequenceCoinDropped(p); });
}

void ScoreRightPopupWatcher::OnDestroy() {
    subscriptions_.Clear();
    hided_.clear();
}

// Walks back from the newest entry and skips refs whose popup is gone, so null means that no live
// popup is listed.
ScoreRightPopup* ScoreRightPopupWatcher::GetLastPopup() const {
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it)
        if (auto* p = it->Get()) return p;
    return nullptr;
}

void ScoreRightPopupWatcher::SequenceCoin_SequenceCoinDropped(const Tollgrove::Logics::SequenceCoinDroppedParams& param) {
    ScoreRightPopup* last = GetLastPopup();
    if (param.TypeOfSequence == SequenceCoinEnum::NEW) {
        if (last && last->gameObject()->ActiveInHierarchy()) last->HideRightNow();
        CreatePopup();
    }
    ScoreRightPopup* popup = GetLastPopup();
    if (!popup) popup = CreatePopup();
    if (popup) popup->Show(param.TypeOfPopup);
}

ScoreRightPopup* ScoreRightPopupWatcher::CreatePopup() {
    engine::SpawnPool* pool = engine::PoolManager::GetPool(PopupsManager::PoolName);
    if (!popupsParent_)
        if (ScoreMessages* anchors = PopupsManager::GetScoreMessages()) popupsParent_ = anchors->Right;
    if (!pool || !popupsParent_) return nullptr;
    engine::Transform* t = pool->Spawn(SCORE_RIGHT_POPUP);
    auto* popup = t ? t->gameObject()->GetComponent<ScoreRightPopup>() : nullptr;
    if (!popup) {
        if (t) pool->Despawn(t);
        return nullptr;
    }
    // Lowered before use: from 0 the first popup sits at z -10, and a second one made while the
    // first is still listed sits at -20.
    z_ -= delta_;
    popup->ChangeParent(popupsParent_.Get(), {0, 0, z_});
    // A popup reused from the pool may be initialized already and is then left as it is.
    if (!popup->IsInitialized()) popup->Initialize(integrationManager_);
    hided_[popup->GetInstanceID()] = popup->Hided().Subscribe([this](Tollgrove::Popups::IPopup* sender, Tollgrove::Enums::PopupType) {
        HideAnimationFinished(dynamic_cast<ScoreRightPopup*>(sender));
    });
    popups_.emplace_back(popup);
    return popup;
}

void ScoreRightPopupWatcher::HideAnimationFinished(ScoreRightPopup* sender) {
    if (sender) hided_.erase(sender->GetInstanceID());
    // Dead refs go along with the sender, since one left behind would keep the list from emptying
    // and z_ from returning to 0.
    std::erase_if(popups_, [&](const engine::Ref<ScoreRightPopup>& p) { return !p || p.Get() == sender; });
    if (popups_.empty()) z_ = 0;
}
