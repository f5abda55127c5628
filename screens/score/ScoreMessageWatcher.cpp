/*
 * Turns a collected object into a flying message, or into a Skipped call when a popup is in the
 * way or the spawn fails. CreatePopup does the gating, SpawnPopup fills a pooled message and
 * starts it, and ResetPosition then pushes the older live messages back in z. The map of live
 * messages is shared by the watchers, while the hide subscriptions, the time of the last popup and
 * the flag for fitting the curve are kept per watcher. A derived class sets entity before calling
 * CreatePopup, since the copy is made from it.
 */
#include "screens/score/ScoreMessageWatcher.h"

#include "framework/AnimationCurves.h"
#include "framework/Utiltity/AnimatorUtility.h"
#include "game_core/table/prizes/AdjusterPrize.h"
#include "game_core/table/coins/Gift.h"
#include "game_core/table/Spawner.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/pool/PoolManager.h"
#include "platform/ui/tweens/TweenPosition.h"
#include "popups/PopupsIntegrationManager.h"
#include "popups/PopupsManager.h"
#include "screens/score/ScoreMessage.h"

namespace {
// Milliseconds on the engine's real clock (the simulated one in headless runs).
long long NowMs() { return static_cast<long long>(engine::Time::RealtimeSinceStartup() * 1000.0); }
}  // namespace

void ScoreMessageWatcher::Awake() {
    // The map is static and OnDestroy does not empty it, so it could still hold entries of
    // watchers already destroyed.
    popups.clear();
    popupsIntegrationManager = std::make_shared<PopupsIntegrationManager>(nullptr, nullptr);
    subscriptions += PopupsManager::PopupShown.Subscribe([this](Tollgrove::Popups::IPopup*) { time = NowMs(); });
}

void ScoreMessageWatcher::Start() {
    if (auto* curves = AnimationCurves::Instance()) curve = curves->Curve;
}

void ScoreMessageWatcher::OnDestroy() {
    subscriptions.Clear();
    hided_.clear();
}

void ScoreMessageWatcher::CreatePopup() {
    long long now = NowMs();
    PopupsManager* manager = PopupsManager::Instance();
    // With a popup shown at 5000, an object at 5060 is skipped (60 < 100). Clearing time lets the
    // next one at 5070 through, unless the manager is still showing.
    if (now - time < 100 || (manager && manager->IsShowing())) {
        time = 0;
        Skipped();
        return;
    }
    ScoreMessage* message = SpawnPopup();
    if (!message) {
        Skipped();
        return;
    }
    // Runs before the new message enters the map, so only the older ones move back.
    ResetPosition();
    int id = message->GetInstanceID();
    hided_[id] = message->Hided().Subscribe([this](Tollgrove::Popups::IPopup* sender, Tollgrove::Enums::PopupType) {
        HideAnimationFinished(dynamic_cast<Message*>(sender));
    });
    popups[id] = message;
}

ScoreMessage* ScoreMessageWatcher::SpawnPopup() {
    Tollgrove::Entity::Gift* gift = entity.Get();
    engine::SpawnPool* pool = engine::PoolManager::GetPool(PopupsManager::PoolName);
    if (!gift || !pool) return nullptr;
    std::string name = GetPopupName();
    engine::Transform* t = pool->Spawn(name);
    ScoreMessage* message = t ? t->gameObject()->GetComponent<ScoreMessage>() : nullptr;
    if (!message) {
        engine::Log::Error("No score message template \"" + name + "\"");
        if (t) pool->Despawn(t);
        return nullptr;
    }
    message->SetEntity(gift);
    // Must come after GetPopupName: ScorePrizeMessageWatcher hands on a flag that it sets there.
    Prepare(message);
    using Tollgrove::Spawners::Spawner;
    if (auto* copy = Spawner::SpawnCoin(gift->Category, gift->Sort, {0, 0, 0}, engine::Quaternion::identity(), false, false)) {
        if (auto* holder = message->holder.Get()) copy->transform()->SetParent(holder, false);
        if (auto* adjuster = copy->GetComponent<Tollgrove::Modifier::AdjusterScorePrize>()) {
            adjuster->Initialize();
            message->SetAdjuster(adjuster);
        }
    }
    message->InitPosition(0);
    AdjustAnimationCurve(message);
    // A message reused from the pool may be initialised already and then keeps its first setup.
    if (!message->IsInitialized()) message->Initialize(popupsIntegrationManager);
    message->ShowAndClose();
    return message;
}

void ScoreMessageWatcher::ResetPosition() {
    for (auto& [id, ref] : popups) {
        Message* m = ref.Get();
        if (!m) continue;
        engine::Vector3 p = m->transform()->LocalPosition();
        // A message at 100 or beyond counts as pushed back already; one at 0 goes to 300, and its
        // StartTween later brings it to 0.
        if (p.z >= 100) continue;
        auto* tween = m->GetComponent<engine::TweenPosition>();
        engine::TweenPosition::Begin(m->gameObject(), tween ? tween->duration : 0.2f, {p.x, p.y, 300});
    }
}

void ScoreMessageWatcher::HideAnimationFinished(Message* sender) {
    if (!sender) return;
    auto it = popups.find(sender->GetInstanceID());
    if (it == popups.end()) return;
    hided_.erase(sender->GetInstanceID());
    popups.erase(it);
}

engine::AnimationCurve& ScoreMessageWatcher::AdjustAnimationCip(engine::AnimationCurve& curve, int index,
                                                                 engine::Vector3 position) {
    return Utiltity::AnimatorUtility::AdjustPosition(curve, index, position);
}

void ScoreMessageWatcher::AdjustAnimationCurve(ScoreMessage* message) {
    if (adjustAnimation || !curve || curve->Empty()) return;
    engine::Transform* target = Target();
    auto clip = message->GetAnimationClip(message->ShowAnimation);
    if (!target || !clip) return;
    // Set only once both target and clip are there, so a message without its button leaves the
    // fitting to a later one.
    adjustAnimation = true;
    // The container moves in the message's space (the message already sits at its anchor).
    engine::Vector3 local = message->transform()->InverseTransformPoint(target->Position());
    int last = curve->Length() - 1;
    AdjustAnimationCip(*curve, last, local);
    clip->SetCurve(ScoreMessage::ContainerCoinPath, "Transform", ScoreMessage::PropertyName, *curve);
    // For a target at local (120, 300, 0), the x curve's last key is set from that vector and this
    // copy's from (300, 0, 0), the height passed in the x slot. Working on a copy leaves the x
    // curve as it was fitted.
    engine::AnimationCurve y = *curve;
    AdjustAnimationCip(y, last, {local.y, 0, 0});
    clip->SetCurve(ScoreMessage::ContainerCoinPath, "Transform", ScoreMessage::PropertyNameY, y);
}
