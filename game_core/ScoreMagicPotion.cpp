/*
 * Plays the potion's score message as two animations and keeps popup input disabled from Show
 * until the second one reports its end. Before playing, Show bends the clip's curve so that the
 * flight ends at the prizes button. RiseEvent then receives the animation events and tells
 * listeners which stage is over.
 */
#include "game_core/ScoreMagicPotion.h"

#include "framework/AnimationCurves.h"
#include "framework/Utiltity/EventUtility.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/Transform.h"
#include "popups/PopupsManager.h"
#include "screens/PrizesButton.h"

void ScoreMagicPotion::OnCreated() {
    ScoreMessage::OnCreated();
    if (AnimationCurves* curves = AnimationCurves::Instance()) curve_ = curves->CurvePoison;
}

void ScoreMagicPotion::Show(const std::string& animationName) {
    if (PopupsManager* popups = PopupsManager::Instance()) popups->DisableInput();
    ShowAnimation = animationName;
    engine::Transform* button = PrizesButton::CenterOfButton.Get();
    auto clip = GetAnimationClip(SCORE_MAGIC_POTION_ANIM);
    // Without a button, a curve with keys or the clip, the message still plays, with the clip's
    // path left as it was.
    if (button && curve_ && !curve_->Keys().empty() && clip) {
        engine::Vector3 local = transform()->InverseTransformPoint(button->Position());
        engine::AnimationCurve curve = *curve_;  // the shared curve stays as it is
        engine::Keyframe last = curve.Keys().back();
        // Only the last key's value changes, to the button's x in this object's local space; its
        // time stays, so the flight lasts as long as before.
        last.value = local.x;
        curve.MoveKey(static_cast<int>(curve.Keys().size()) - 1, last);
        clip->SetCurve(PROPERTY_PATH, "Transform", PROP_NAME, curve);
    }
    ScoreMessage::Show();
}

void ScoreMagicPotion::RiseEvent(const std::string& arg) {
    ScoreMessage::RiseEvent(arg);
    // The end of the first animation only raises its event; any other argument counts as the end
    // of the flight, gives input back and hides the message.
    if (arg == SCORE_MAGIC_POTION_ANIM) {
        Utiltity::EventUtility::Rise(PotionAnimationFinished);
        return;
    }
    if (PopupsManager* popups = PopupsManager::Instance()) popups->EnableInput(2);
    Utiltity::EventUtility::Rise(FlyMagicPotionFinished);
    Hide();
}
