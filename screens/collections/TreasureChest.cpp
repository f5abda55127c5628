#include "screens/collections/TreasureChest.h"

#include "framework/AnimationCurves.h"
#include "framework/MathUtility.h"
#include "framework/SceneObjectUtility.h"
#include "framework/Utiltity/AnimatorUtility.h"
#include "framework/Utiltity/EventUtility.h"
#include "game_core/player/GameInfo.h"
#include "game_core/IgnoreTimeScaleAnimation.h"
#include "game_core/player/Player.h"
#include "game_core/flow/TimeManager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/pool/PoolManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "popups/PopupsManager.h"
#include "screens/hud/PrizesButton.h"

void TreasureChest::OnCreated() {
    Message::OnCreated();
    if (auto* button = ChestButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { OnClickChestButton(); });
    if (auto* button = CollectButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { OnClickCollectButton(); });
    if (AnimationCurves* curves = AnimationCurves::Instance()) collectAnimCurve = curves->CurveAmulet;
}

void TreasureChest::Show() {
    engine::GameObject* view = View();
    if (!view || view->ActiveSelf()) return;  // one amulet per showing
    if (!amulet) amulet = MathUtility::SelectRandomValue(AmuletInfo::All());
    if (auto* sprite = AmuletSprite.Get()) sprite->SetSpriteName(amulet->Sprite);
    if (Player* player = Player::Instance(); player && player->Info) {
        player->Info->Add(amulet->Name, 1);
        // The amulet is the player's from here on, whatever becomes of the chest.
        player->Save(true);
    }
    if (auto* title = Title.Get()) title->SetText(amulet->Name);
    if (auto* group = AmuletGroup.Get()) group->SetActive(false);
    opened_ = landed_ = inputTaken_ = false;
    BendFlightOntoPrizesButton();
    TimeManager::PauseTime(this);
    timeHeld_ = true;
    Message::Show();
    // The reward step took the input before it spawned the chest.
    if (PopupsManager* popups = PopupsManager::Instance()) popups->EnableInput();
}

void TreasureChest::BendFlightOntoPrizesButton() {
    engine::Transform* button = PrizesButton::CenterOfButton.Get();
    auto clip = GetAnimationClip(CollectClip);
    if (!collectAnimCurve || collectAnimCurve->Empty() || !button || !clip) return;  // the clip keeps its own path
    const engine::Vector3 target = transform()->InverseTransformPoint(button->Position());
    engine::AnimationCurve x = *collectAnimCurve;  // the shared curve stays as it is
    Utiltity::AnimatorUtility::AdjustPosition(x, x.Length() - 1, target);
    clip->SetCurve(AmuletPath, "Transform", AmuletProperty, x);
    engine::AnimationCurve y = *collectAnimCurve;
    Utiltity::AnimatorUtility::AdjustPosition(y, y.Length() - 1, {target.y, 0, 0});
    // The amulet starts where the panel holds it, not at the chest's centre.
    if (auto* sprite = AmuletSprite.Get()) {
        const float from = sprite->transform()->LocalPosition().y;
        for (int i = 0; i + 1 < y.Length(); ++i) Utiltity::AnimatorUtility::AdjustPosition(y, i, {from, 0, 0});
    }
    clip->SetCurve(AmuletPath, "Transform", AmuletPropertyY, y);
}

void TreasureChest::Play(const char* clip) {
    if (engine::GameObject* view = View())
        if (auto* animation = view->GetComponent<IgnoreTimeScaleAnimation>()) animation->Play(clip, TimeManager::IsTimePaused());
}

void TreasureChest::OnClickChestButton() {
    if (opened_) return;
    opened_ = true;
    if (auto* group = AmuletGroup.Get()) group->SetActive(true);
    Play(OpenClip);
}

void TreasureChest::OnClickCollectButton() {
    if (!opened_ || inputTaken_) return;
    inputTaken_ = true;
    if (PopupsManager* popups = PopupsManager::Instance()) popups->DisableInput();
    Play(CollectClip);
}

void TreasureChest::PlayPrizesButtonAnimation() {
    if (landed_) return;
    landed_ = true;
    if (TreasureAnimationFinished.HasSubscribers()) {
        // The prizes button gives the input back when its landing ends.
        Utiltity::EventUtility::Rise(TreasureAnimationFinished);
        return;
    }
    // No HUD to land on: nobody else would give the input back.
    if (PopupsManager* popups = PopupsManager::Instance()) popups->EnableInput();
}

void TreasureChest::CollectAnimationFinished() {
    Hide();  // hides once the collect clip has played out
    engine::GameObject* view = View();
    if (view && view->ActiveSelf() && !IsPlaying(ShowAnimation)) HideView();  // nothing left playing
}

void TreasureChest::HideAnimationFinished() {
    Message::HideAnimationFinished();
    if (timeHeld_) TimeManager::RestoreTime(this);
    timeHeld_ = false;
    // Hidden mid-flight (another popup came up): the landing that would give the input back never comes.
    if (inputTaken_ && !landed_)
        if (PopupsManager* popups = PopupsManager::Instance()) popups->EnableInput();
    inputTaken_ = opened_ = landed_ = false;
    amulet.reset();  // a copy from the pool is a new chest
    if (engine::SpawnPool* pool = engine::PoolManager::GetPool(PopupsManager::PoolName)) {
        transform()->SetParent(pool->group(), false);
        pool->Despawn(gameObject());
    }
}

void TreasureChestView::Awake() {
    if (!parent)
        if (auto* up = transform()->Parent()) parent = up->gameObject()->GetComponentInParent<TreasureChest>();
    OnMessage("CollectAnimationFinished", [this] { CollectAnimationFinished(); });
    OnMessage("PlayPrizesButtonAnimation", [this] { PlayPrizesButtonAnimation(); });
}

void TreasureChestView::CollectAnimationFinished() {
    if (auto* chest = parent.Get()) chest->CollectAnimationFinished();
}

void TreasureChestView::PlayPrizesButtonAnimation() {
    if (auto* chest = parent.Get()) chest->PlayPrizesButtonAnimation();
}
