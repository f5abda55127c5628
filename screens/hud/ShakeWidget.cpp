/*
 * Counts collected objects, derives the fill fraction and the shake level from the count, and
 * eases the progress sprite towards that fraction. A collected object passes through Fill, which
 * clamps and announces the count, and then Logic, which lets the two helpers built in Awake react
 * to the new state. A click hands the level to StartShake and empties the meter, while
 * OnShakeStarted and OnShakeFinished drop and restore the collector subscription.
 */
#include "screens/hud/ShakeWidget.h"

#include <algorithm>

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/Utiltity/EventUtility.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "game_core/table/Collector.h"
#include "platform/engine/Time.h"
#include "screens/hud/ShakeButtonEnableLogic.h"
#include "screens/hud/ShakeWidgetAnimationLogic.h"

using Utiltity::EventUtility;

void ShakeWidget::Awake() {
    // A negative count marks a meter whose Start has not run; OnEnable and OnGotObject test for
    // it.
    coins_ = -1;
    shakeAmount_ = -1;
    logic_[0] = std::make_unique<ShakeButtonEnableLogic>(this);
    logic_[1] = std::make_unique<ShakeWidgetAnimationLogic>(this);
}

void ShakeWidget::Listen() {
    gotObject_ = Tollgrove::Manager::Collector::OnGotObject.Subscribe(
        [this](Tollgrove::Manager::Collector*, Tollgrove::Entity::Gift*) { OnGotObject(); });
}

void ShakeWidget::OnEnable() {
    if (!shaking_) Listen();
    if (coins_ >= 0) Logic();
}

void ShakeWidget::Start() {
    const auto& settings = GameContext::GameSettings();
    // The lower bound also keeps Fill from dividing by zero.
    shakeAmount_ = std::max(1, settings ? settings->Shake : 1);  // at least one object per sector
    Player* player = Player::Instance();
    coins_ = player && player->Info ? player->Shake() : 0;
    // No event here, since this count was just read from the player.
    Fill(false);
    // Set directly, so the meter opens at its stored fill and does not creep up from the sprite's
    // old one.
    if (auto* p = Progress.Get()) p->SetFillAmount(filled_);
    Logic();
}

int ShakeWidget::GetFilledLevel() const {
    if (shakeAmount_ <= 0 || coins_ < shakeAmount_) return 0;
    // With 10 objects per sector, 9 give level 0, 10 give 1, 29 give 2 and 30 give 3.
    return std::min(3, coins_ / shakeAmount_);
}

void ShakeWidget::Fill(bool riseEvent) {
    coins_ = std::clamp(coins_, 0, 3 * shakeAmount_);
    if (riseEvent) EventUtility::Rise(OnShakeUpdate, coins_);
    filled_ = static_cast<float>(coins_) / static_cast<float>(3 * shakeAmount_);
}

void ShakeWidget::Logic() {
    for (auto& l : logic_) l->Logic();
}

void ShakeWidget::UpdateProgress() {
    Fill(true);
    Logic();
}

void ShakeWidget::Reset() {
    coins_ = 0;
    filled_ = 0;
    Logic();
}

void ShakeWidget::OnGotObject() {
    if (coins_ < 0) return;  // not started yet
    coins_ += 1;
    Fill(true);
    Logic();
}

void ShakeWidget::Update() {
    auto* p = Progress.Get();
    if (!p) return;
    float current = p->FillAmount();
    // The step equals the elapsed seconds, so a third of the bar takes about a third of a second;
    // min and max below stop it from overshooting.
    float step = engine::Time::DeltaTime();
    if (current < filled_)
        p->SetFillAmount(std::min(filled_, current + step));
    else if (current > filled_)
        p->SetFillAmount(std::max(filled_, current - step));
}

void ShakeWidget::OnClick() {
    int level = GetFilledLevel();
    if (level < 1) return;  // the button is off below level 1
    if (StartShake)
        StartShake(*this, level);
    else
        Logger::LogError("No table shake to start", LoggerGroups::UI);
    // Must come before the count is cleared, because the animation helper reads the level from it
    // again.
    for (auto& l : logic_) l->Clicked();
    coins_ = 0;
    filled_ = 0;
    Logic();
    EventUtility::Rise(OnShakeUpdate, 0);
}

void ShakeWidget::OnShakeStarted() {
    shaking_ = true;
    gotObject_.Reset();
}

void ShakeWidget::OnShakeFinished() {
    shaking_ = false;
    // A meter that is inactive now subscribes in OnEnable instead, which sees shaking_ already
    // false.
    if (gameObject()->ActiveInHierarchy() && Enabled()) Listen();
}
