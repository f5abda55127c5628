/*
 * Shows a sector's reward by switching on one icon of four and writing the amount, and lights or
 * dims the sector through animator triggers. Initialize keeps the data and draws it. Icons, label
 * and animator may each be absent, and that part is then skipped.
 */
#include "screens/wheel/SectorView.h"

#include <stdexcept>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UILabel.h"

void SectorView::ShowIcon(RewardType type, engine::GameObject* coin, engine::GameObject* gold, engine::GameObject* mega,
                          engine::GameObject* shower) {
    if (static_cast<int>(type) < 0 || static_cast<int>(type) > 3) throw std::out_of_range("rewardType");
    // The array follows the order of RewardType, so the enum value is the index of the icon left
    // on.
    engine::GameObject* icons[] = {coin, gold, mega, shower};
    for (int i = 0; i < 4; ++i)
        if (icons[i]) icons[i]->SetActive(i == static_cast<int>(type));
}

void SectorView::Initialize(const SectorData& data) {
    Data = data;
    InitializeType(data.Type);
    if (auto* label = amountLabel.Get()) label->SetText(std::to_string(data.Amount));
}

void SectorView::InitializeType(RewardType type) {
    ShowIcon(type, coinIcon.Get(), goldBarIcon.Get(), megaCoinIcon.Get(), coinShowerIcon.Get());
}

engine::Animator* SectorView::GetAnimator() {
    if (!animator) animator = GetComponent<engine::Animator>();
    return animator.Get();
}

void SectorView::Activate() {
    if (auto* a = GetAnimator()) a->SetTrigger("Activate");
}

void SectorView::Deactivate() {
    if (auto* a = GetAnimator()) a->SetTrigger("Deactivate");
}
