/*
 * Adds experience and a rotation override to Gift and announces the prize's collection.
 */
#include "game_core/table/prizes/Prize.h"

#include "framework/Utiltity/EventUtility.h"
#include "game_core/features/FeatureService.h"
#include "game_core/table/RotationModifier.h"

namespace Tollgrove::Entity {

void Prize::OnCreated() {
    Gift::OnCreated();
    rotationModifier_ = GetComponent<RotationModifier>();
}

engine::Vector3 Prize::GetRotation() {
    // The modifier looked up in OnCreated takes precedence over Gift's rotation.
    if (RotationModifier* modifier = rotationModifier_.Get()) return modifier->Rotation;
    return Gift::GetRotation();
}

void Prize::Initialize() {
    UpdateMass();
    // The value is a snapshot: this class reads it again only at the next Initialize.
    Experience = FeatureService::GetIntValue(FeatureType::ExtraXpOfPrize);
}

void Prize::DroppedBasket() {
    Gift::DroppedBasket();
    Utiltity::EventUtility::Rise(PrizeDropped, this);
}

}  // namespace Tollgrove::Entity
