#include "game_core/features/ScoreMagicPotion.h"

#include "framework/AnimationCurves.h"
#include "framework/Utiltity/EventUtility.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/Transform.h"
#include "game_core/player/Player.h"
#include "popups/PopupsManager.h"
#include "screens/hud/PrizesButton.h"

void ScoreMagicPotion::OnCreated() {
    ScoreMessage::OnCreated();
    if (AnimationCurves* curves = AnimationCurves::Instance()) curve_ = curves->CurvePoison;
}

void ScoreMagicPotion::Show(const std::string& animationName) {
    if (PopupsManager* popups = PopupsManager::Instance()) popups->DisableInput();
    ShowAnimation = animationName;
    engine::Transform* button = PrizesButton::CenterOfButton.Get();
    auto clip = GetAnimationClip(SCORE_MAGIC_POTION_ANIM);
    if (button && curve_ && !curve_->Keys().empty() && clip) {
        engine::Vector3 local = transform()->InverseTransformPoint(button->Position());
        engine::AnimationCurve curve = *curve_;  // the shared curve stays as it is
        engine::Keyframe last = curve.Keys().back();
        last.value = local.x;
        curve.MoveKey(static_cast<int>(curve.Keys().size()) - 1, last);
        clip->SetCurve(PROPERTY_PATH, "Transform", PROP_NAME, curve);
        // The same along y, so the potion lands on the button wherever the HUD puts it.
        engine::AnimationCurve y = *curve_;
        engine::Keyframe lastY = y.Keys().back();
        lastY.value = local.y;
        y.MoveKey(static_cast<int>(y.Keys().size()) - 1, lastY);
        clip->SetCurve(PROPERTY_PATH, "Transform", PROP_NAME_Y, y);
    }
    ScoreMessage::Show();
}

void ScoreMagicPotion::RiseEvent(const std::string& arg) {
    ScoreMessage::RiseEvent(arg);
    arrived_ = true;
    if (arg == SCORE_MAGIC_POTION_ANIM) {
        Utiltity::EventUtility::Rise(PotionAnimationFinished);
        Hide();  // once the landing has played out
        return;
    }
    if (PopupsManager* popups = PopupsManager::Instance()) popups->EnableInput(2);
    Utiltity::EventUtility::Rise(FlyMagicPotionFinished);
    Hide();
}

void ScoreMagicPotion::HiddenBeforeArrival() {
    // A popup came up mid-flight: the bottle the potion carries is the player's all the same, and
    // nothing else would give the input back.
    if (Player* player = Player::Instance(); player && player->Info) player->SetBottles(player->Bottles() + 1);
    if (PopupsManager* popups = PopupsManager::Instance()) popups->EnableInput();
}
