/*
 * Plays one animation on the coin and raises AnimationFinished when it ends. The animator stays
 * disabled outside that time, and the layer changes before the routine starts.
 */
#include "game_core/table/coins/CoinMutation.h"

#include "framework/Utiltity/AnimatorUtility.h"
#include "game_core/table/coins/Gift.h"
#include "game_core/table/TableLayers.h"
#include "platform/anim/Animator.h"

void CoinMutation::Awake() {
    animatorCached_ = GetComponent<engine::Animator>();
    if (animatorCached_) animatorCached_->SetEnabled(false);
    transformCached_ = transform();
    entity_ = GetComponent<Tollgrove::Entity::Gift>();
}

void CoinMutation::PlayMutation() {
    gameObject()->SetLayer(MutationLayer);
    StartRoutine(Mutate());
}

engine::Routine CoinMutation::Mutate() {
    if (animatorCached_) {
        animatorCached_->SetEnabled(true);
        animatorCached_->Play(CoinMutationAnimation, 0, 0);
    }
    // The wait comes before the first test, giving the animator a frame to enter the state just
    // requested.
    co_await engine::NextFrame();
    while (animatorCached_ && Utiltity::AnimatorUtility::IsPlaying(animatorCached_, CoinMutationAnimation, 0))
        co_await engine::NextFrame();
    // A listener may destroy this object during the event, so the reference is tested before
    // members are used again.
    engine::Ref<CoinMutation> self(this);
    AnimationFinished.Raise(this);
    if (!self) co_return;
    gameObject()->SetLayer(TableLayers::Coin);
    if (animatorCached_) animatorCached_->SetEnabled(false);
}
