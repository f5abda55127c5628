/*
 * Holds the state of one puzzle slot between its configuration, its download and its reward.
 * Pieces are numbered from 1, and a call with a number outside the loaded pieces does nothing, so
 * piece calls have no effect before LoadImage has filled the cache.
 */
#pragma once
// One puzzle of the puzzle tab: its picture from a bundle cut into 12 pieces, the collected pieces
// shown, the reward of completing it, and its locked and completed looks.
#include <string>
#include <vector>

#include "framework/content/AssetBundleObject.h"
#include "game_core/catalog/PuzzleData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "popups/rewards/Reward.h"
#include "screens/collections/PieceCached.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
class UILabel;
}  // namespace engine
struct LoadAssetBundleEventArgs;

class PuzzleView : public engine::Behaviour {
public:
    static constexpr const char* CompleteState = "PuzzleComplete";
    static constexpr const char* RewardSound = "Reward_Of_Completed_Puzzle";

    engine::Ref<engine::UILabel> CoinsLabel, GoldsLabel, ExpirenceLabel;
    engine::Ref<engine::GameObject> IconXp, IconCoins, IconGoldBar;
    engine::Ref<engine::GameObject> Empty, Loading, TitleComplete, TitleLocked, View;

    void SetPuzzle(const Tollgrove::Config::PuzzleData& data);
    const Tollgrove::Config::PuzzleData& Data() const { return data; }
    const std::string& GetPuzzleName() const { return data.Name; }
    bool IsLoaded() const { return isLoaded; }
    // Can end without a picture, so check IsLoaded after awaiting it. It may wait for as long as
    // the device is offline.
    engine::Routine LoadImage();
    void Lock();
    void Unlock();
    void CompletedSilent();
    void ActivatePiecesSilent(const std::vector<int>& numbers);
    void ActivatePieceSilent(int number);
    // Shows the piece through a flight, while the Silent calls show it at once.
    void AnimatePiece(int number);
    engine::Routine PlayCompleteAnimation();
    void CollectReward();
    engine::Transform* GetTransform();
    int PieceCount() const { return static_cast<int>(pieceCached.size()); }
    bool PieceShown(int number) const;

protected:
    void OnDestroy() override;

private:
    void InitializationPieces();

    // Set by the download event, together with error, to wake LoadImage.
    bool isDone = false;
    bool isLoaded = false;
    AssetBundleObject bundle;
    std::string error;
    // Index 0 holds piece 1.
    std::vector<PieceCached> pieceCached;
    engine::Ref<engine::Transform> pieces;
    Tollgrove::Config::PuzzleData data;
    Tollgrove::Popups::Reward reward;
    engine::Ref<engine::Animator> viewAnimator;
    // True when PlayCompleteAnimation has no popup left to wait for.
    bool rewardPopupHided = false;
    engine::Subscription bundleLoaded_, rewardHided_;
};
