/*
 * Fills one puzzle slot from its configuration and turns the downloaded prefab into a list of
 * numbered pieces. SetPuzzle comes first, since it names the bundle; LoadImage then waits for the
 * download, adds the picture and caches the pieces. The calls that show, hide or animate pieces
 * work on that cache and find none before it is filled. PlayCompleteAnimation and CollectReward
 * share a flag that tells when the reward popup is gone.
 */
#include "screens/collections/PuzzleView.h"

#include <string>

#include "framework/Utiltity/AnimatorUtility.h"
#include "framework/content/DownloadManager.h"
#include "framework/content/LoadAssetBundleEventArgs.h"
#include "game_core/player/GameInfo.h"
#include "game_core/player/Player.h"
#include "platform/anim/Animator.h"
#include "platform/bundles/AssetBundleRequest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/net/Network.h"
#include "platform/pool/PoolManager.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UITools.h"
#include "popups/PopupsManager.h"
#include "popups/rewards/RewardOfVideo.h"
#include "screens/collections/CollectionRewards.h"
#include "screens/collections/PieceAnimation.h"
#include "screens/collections/PuzzlePieces.h"

using namespace engine;

namespace {
void show(const Ref<GameObject>& o, bool value) {
    if (auto* g = o.Get()) g->SetActive(value);
}
}  // namespace

void PuzzleView::OnDestroy() {
    // Both handlers capture this, so they must not outlive the view.
    bundleLoaded_.Reset();
    rewardHided_.Reset();
}

Transform* PuzzleView::GetTransform() { return transform(); }

void PuzzleView::SetPuzzle(const Tollgrove::Config::PuzzleData& puzzle) {
    data = puzzle;
    reward = puzzle.Reward;
    // All three are hidden first, so a zero amount leaves its icon off even when the view is given
    // another puzzle. With Coins 500 and Golds 0, the coin icon shows "500" and the gold bar stays
    // hidden.
    show(IconXp, false);
    show(IconCoins, false);
    show(IconGoldBar, false);
    auto amount = [](const Ref<GameObject>& icon, const Ref<UILabel>& label, int value) {
        if (value == 0) return;
        show(icon, true);
        if (auto* l = label.Get()) l->SetText(std::to_string(value));
    };
    amount(IconCoins, CoinsLabel, reward.Coins);
    amount(IconGoldBar, GoldsLabel, reward.Golds);
    amount(IconXp, ExpirenceLabel, reward.Experience);
    bundle = puzzle.Prefab;
}

Routine PuzzleView::LoadImage() {
    if (isLoaded) co_return;
    DownloadManager* downloads = DownloadManager::Instance();
    if (!downloads || bundle.AssetBundleUrl.empty()) co_return;
    // One subscription serves every retry. Other bundles can report through the same event, so the
    // handler lets through only this view's url.
    if (!bundleLoaded_.Active())
        bundleLoaded_ = downloads->AssetBundleLoaded().Subscribe([this](const LoadAssetBundleEventArgs& args) {
            if (args.AssetBundleUrl != bundle.AssetBundleUrl) return;
            error = args.Error;
            isDone = true;
        });
    while (true) {
        // Cleared before the request, so an answer that comes during the call itself still ends
        // the wait.
        isDone = false;
        downloads->LoadAssetBundle(bundle.AssetBundleUrl);
        co_await WaitUntil([this] { return isDone; });
        if (error.empty()) {
            if (auto request = downloads->LoadAssetFromAssetBundleAsync(bundle.Name, bundle.AssetBundleUrl, AssetType::GameObject)) {
                co_await request;
                GameObject* prototype = request->GetAsset().AsGameObject();
                GameObject* parent = View.Get();
                if (prototype && parent) {
                    GameObject* picture = UITools::AddChild(parent, prototype);
                    if (picture) {
                        picture->transform()->SetLocalScale({1, 1, 1});
                        // A picture without PuzzlePieces still counts as loaded but leaves no
                        // pieces to cache, which is why TabPuzzles::NewPieces checks PieceCount as
                        // well.
                        if (auto* cut = picture->GetComponent<PuzzlePieces>()) pieces = cut->Pieces;
                        InitializationPieces();
                        show(Loading, false);
                        show(View, true);
                        viewAnimator = parent->GetComponent<Animator>();
                        isLoaded = true;
                        co_return;
                    }
                }
            }
        }
        // A failure with the network up ends the attempt, and isLoaded stays false so that a later
        // call can try again. Offline, the network is checked every 2 seconds and the download is
        // repeated once it is back.
        if (Network::IsReachable()) co_return;  // stays in its loading look
        while (!Network::IsReachable()) co_await WaitForSeconds(2);
    }
}

// Child order gives the number: child 0 becomes piece 1, kept at index 0. Reordering the prefab's
// children would renumber the pieces players have already collected.
void PuzzleView::InitializationPieces() {
    Transform* parent = pieces.Get();
    if (!parent) return;
    pieceCached.clear();
    for (int i = 0; i < parent->ChildCount(); ++i) {
        Transform* child = parent->GetChild(i);
        GameObject* o = child->gameObject();
        pieceCached.push_back({o->GetComponent<Animator>(), o->GetComponent<UIRect>(), child, o});
    }
}

// Tells whether the piece's object is active, not whether it can be seen: AnimatePiece activates
// it at alpha 0 before the flight, so this is true from then on.
bool PuzzleView::PieceShown(int number) const {
    if (number < 1 || number > static_cast<int>(pieceCached.size())) return false;
    const GameObject* o = pieceCached[static_cast<size_t>(number - 1)].Object.Get();
    return o && o->ActiveSelf();
}

void PuzzleView::ActivatePieceSilent(int number) {
    if (number < 1 || number > static_cast<int>(pieceCached.size())) return;
    pieceCached[static_cast<size_t>(number - 1)].Activate();
}

void PuzzleView::ActivatePiecesSilent(const std::vector<int>& numbers) {
    for (int n : numbers) ActivatePieceSilent(n);
}

void PuzzleView::Lock() {
    show(TitleLocked, true);
    show(TitleComplete, false);
    for (auto& piece : pieceCached) show(piece.Object, false);
}

void PuzzleView::Unlock() {
    show(TitleLocked, false);
    show(TitleComplete, false);
}

void PuzzleView::CompletedSilent() {
    show(TitleLocked, false);
    if (auto* animator = viewAnimator.Get()) animator->SetEnabled(false);
    show(TitleComplete, true);
    for (auto& piece : pieceCached) piece.Activate();
}

void PuzzleView::AnimatePiece(int number) {
    if (number < 1 || number > static_cast<int>(pieceCached.size())) return;
    PieceCached& piece = pieceCached[static_cast<size_t>(number - 1)];
    show(piece.Object, true);
    if (auto* alpha = piece.Alpha.Get()) alpha->SetAlpha(0);  // the fly shows it when it lands
    SpawnPool* pool = PoolManager::GetPool(PieceAnimation::PoolName);
    if (!pool) pool = PoolManager::CreatePool(PieceAnimation::PoolName);
    PopupsManager* manager = PopupsManager::Instance();
    Transform* fly = pool ? pool->Spawn(PieceAnimation::TemplateName) : nullptr;
    // Without a flight nothing would land to show the piece, so it is activated directly.
    if (!fly) {
        piece.Activate();
        return;
    }
    if (manager && manager->GetPopupsTransform()) fly->SetParent(manager->GetPopupsTransform(), false);
    fly->SetPosition(transform()->Position());
    fly->SetLocalScale({1, 1, 1});
    if (auto* animation = fly->gameObject()->GetComponent<PieceAnimation>()) {
        animation->SetPiece(piece);
        animation->Play(std::to_string(number));
    } else {
        piece.Activate();
    }
}

Routine PuzzleView::PlayCompleteAnimation() {
    if (auto* animator = viewAnimator.Get()) {
        animator->SetEnabled(true);
        animator->Play(CompleteState, 0, 0);
        co_await Utiltity::AnimatorUtility::WaitWhilePlaing(viewAnimator, CompleteState, 0);
    }
    // Opens the input that TabPuzzles holds locked, so the player can answer the popup. It is
    // closed again below because the caller is still placing pieces and unlocks at its own end.
    if (auto* manager = PopupsManager::Instance()) manager->EnableInput();
    // Must be cleared before CollectReward, which sets it at once when there is no popup to wait
    // for; the other way round the wait would never end.
    rewardPopupHided = false;
    CollectReward();
    co_await WaitUntil([this] { return rewardPopupHided; });
    if (auto* manager = PopupsManager::Instance()) manager->DisableInput();
}

void PuzzleView::CollectReward() {
    Player* player = Player::Instance();
    if (!player || !player->Info || !player->Info->CollectedPuzzles.count(data.Name)) {
        rewardPopupHided = true;
        return;
    }
    auto* popup = CollectionRewards::Show(reward, RewardSound);
    if (!popup) {
        rewardPopupHided = true;
        return;
    }
    // One hide is enough: the handler releases the wait in PlayCompleteAnimation and then drops
    // its own subscription.
    rewardHided_ = popup->Hided().Subscribe([this](Tollgrove::Popups::IPopup*, Tollgrove::Enums::PopupType) {
        rewardPopupHided = true;
        rewardHided_.Reset();
    });
}
