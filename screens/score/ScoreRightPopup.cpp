/*
 * Shows the steps of one combo as views of a single pooled popup. Show picks the view for the
 * step, and ActivateNextMessage swaps it in, starting the base popup first if the previous step
 * was not on screen. HideRightNow starts HideRoutine, which plays the hide animation to its end
 * before finishing the popup. HideAnimationFinished puts the views, depth, alpha and trigger back
 * and returns the popup to the pool. The views share z_, which falls with each Show call until
 * that reset.
 */
#include "screens/score/ScoreRightPopup.h"

#include "framework/Utiltity/AnimatorUtility.h"
#include "game_core/audio/AudioManager.h"
#include "game_core/table/coins/SequenceCoin.h"
#include "game_core/table/Spawner.h"
#include "platform/anim/Animator.h"
#include "platform/pool/PoolManager.h"
#include "popups/PopupsManager.h"
#include "screens/score/ScoreRightPopupView.h"

using Tollgrove::Enums::PopupType;

engine::GameObject* ScoreRightPopup::ViewObject(const engine::Ref<engine::Animator>& view) const {
    return view ? view->gameObject() : nullptr;
}

void ScoreRightPopup::OnCreated() {
    ScorePopup::OnCreated();
    z_ = 0;
    delta_ = 0.1f;
    // Kept as objects because the steps switch them on and off; a view the template lacks stays
    // null and is passed over later.
    singleViewObject_ = ViewObject(SingleView);
    doubleViewObject_ = ViewObject(DoubleView);
    tripleViewObject_ = ViewObject(TripleView);
    attackViewObject_ = ViewObject(AttackView);
    if (auto* v = view.Get()) scoreRightPopupView_ = v->GetComponent<ScoreRightPopupView>();
    // The subscription lasts until OnDestroy, so a popup resting in the pool hears combo breaks
    // too; the checks in HideRightNow make it ignore them.
    comboBreak_ = Tollgrove::Logics::SequenceCoin::ComboWasBreaked.Subscribe([this] { ComboWasBreaked(); });
}

void ScoreRightPopup::OnDestroy() {
    ScorePopup::OnDestroy();
    comboBreak_.Reset();
}

void ScoreRightPopup::ChangeParent(engine::Transform* parent, engine::Vector3 localPosition) {
    transform()->SetParent(parent, false);
    transform()->SetLocalPosition(localPosition);
    transform()->SetLocalScale({1, 1, 1});
}

void ScoreRightPopup::Show(PopupType type) {
    // Lowered even when the step's view is already up: the first call gives -0.1, the second -0.2.
    z_ -= delta_;
    auto active = [](const engine::Ref<engine::GameObject>& o) { return o && o->ActiveSelf(); };
    switch (type) {
        case PopupType::SingleCoin:
            if (active(singleViewObject_)) return;
            ShowBase();
            if (auto* single = singleViewObject_.Get()) {
                SetPositionZ(single->transform());
                single->SetActive(true);
            }
            AudioManager::PlaySound("Coin_Score", 1.0f);
            break;
        case PopupType::DoubleCoin:
            if (active(doubleViewObject_)) return;
            ActivateNextMessage(SingleView.Get(), doubleViewObject_.Get());
            AudioManager::PlaySound("Double_Coin_Score", 1.0f);
            break;
        case PopupType::TripleCoin:
            if (active(tripleViewObject_)) return;
            ActivateNextMessage(DoubleView.Get(), tripleViewObject_.Get());
            AudioManager::PlaySound("Triple_Coin_Score", 1.0f);
            break;
        case PopupType::CoinAttack:
            // A further attack while its view is up leaves the view alone and only adds the
            // explosion, if one is set; the sound plays either way.
            if (active(attackViewObject_)) {
                if (!explosionTemplate.empty())
                    if (auto* fx = Tollgrove::Spawners::Spawner::Spawn(Tollgrove::Spawners::Spawner::PARTICLES, explosionTemplate)) {
                        fx->SetParent(transform(), false);
                        fx->SetLocalPosition({0, 0, 0});
                    }
            } else {
                ActivateNextMessage(TripleView.Get(), attackViewObject_.Get());
            }
            AudioManager::PlaySound("Coin_Attack_Score", 1.0f);
            break;
        default:
            break;
    }
}

void ScoreRightPopup::ActivateNextMessage(engine::Animator* previous, engine::GameObject* next) {
    // Tested before the loop below, which switches the previous view off. A combo that joins at
    // the double step, with no single view up, gets its base show here.
    if (!previous || !previous->gameObject()->ActiveInHierarchy()) ShowBase();
    for (auto* o : {singleViewObject_.Get(), doubleViewObject_.Get(), tripleViewObject_.Get(), attackViewObject_.Get()})
        if (o && o != next) o->SetActive(false);
    if (!next) return;
    next->SetActive(true);
    SetPositionZ(next->transform());
}

void ScoreRightPopup::SetPositionZ(engine::Transform* v) {
    engine::Vector3 p = v->LocalPosition();
    v->SetLocalPosition({p.x, p.y, z_});
}

void ScoreRightPopup::SetActive(bool active) {
    for (auto* o : {singleViewObject_.Get(), doubleViewObject_.Get(), tripleViewObject_.Get(), attackViewObject_.Get()})
        if (o) o->SetActive(active);
}

void ScoreRightPopup::HideRightNow() {
    // A break during a running hide must not start a second routine.
    if (!gameObject()->ActiveInHierarchy() || !IsShowing() || hiding_.IsRunning()) return;
    // Covers a hide animation that is playing without hiding_ having started it.
    if (Utiltity::AnimatorUtility::IsPlaying(Animator(), HideAnimation, HideLayer)) return;
    hiding_ = StartRoutine(HideRoutine());
}

engine::Routine ScoreRightPopup::HideRoutine() {
    PlaySoundHideAnimation();
    if (auto* anim = Animator(); anim && !HideAnimation.empty()) {
        anim->Play(HideAnimation, HideLayer, 0);
        // The wait of one frame lets the animator enter the hide state before its time is read.
        co_await engine::NextFrame();
        // A normalizedTime of 1 is one full play. The animator is fetched anew each frame, so the
        // loop also ends if it goes away while the routine waits.
        while (Animator() && Animator()->GetCurrentAnimatorStateInfo(HideLayer).normalizedTime < 1.0f)
            co_await engine::NextFrame();
    }
    if (auto* v = view.Get()) v->SetActive(false);
    FinishPopupShowing();
}

void ScoreRightPopup::HideAnimationFinished() {
    ScorePopup::HideAnimationFinished();
    SetIsShowing(false);
    SetActive(false);
    // Without these resets, a reused popup would start its next combo with the depth, alpha and
    // trigger of the last one.
    z_ = 0;
    if (auto* a = Anchor.Get()) a->alpha = 1;
    if (auto* v = scoreRightPopupView_.Get()) v->SetTrigger(false);
    if (engine::SpawnPool* pool = engine::PoolManager::GetPool(PopupsManager::PoolName)) {
        transform()->SetParent(pool->group(), false);
        pool->Despawn(gameObject());
    }
}
