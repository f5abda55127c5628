#pragma once
// The puzzle tab: the game's puzzles side by side; queued pieces go into random empty slots of the
// current puzzle one by one, and a completed puzzle pays its reward. Frozen below a player level.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
class Transform;
class UIButton;
class UICenterOnChild;
class UILabel;
class UIScrollView;
class UIToggle;
}  // namespace engine
class GameInfo;
class PuzzleView;

class TabPuzzles : public engine::Behaviour {
public:
    static constexpr const char* SlideSound = "Puzzle_Slide";
    static constexpr float Spacing = 460;  // one view to the strip's width
    static constexpr double PieceInterval = 1.5;

    engine::Ref<engine::GameObject> puzzlesParent;
    const engine::GameObject* viewTemplate = nullptr;
    engine::Ref<engine::GameObject> PuzzlesActive, PuzzlesFrozen;
    engine::Ref<engine::UILabel> PuzzlesFrozenMessage;
    engine::Ref<engine::UICenterOnChild> CenterOnChild;
    engine::Ref<engine::UIButton> LeftButton, RightButton;
    engine::Ref<engine::UIToggle> TabPuzzleButton;

    // Lock rule: the first puzzle never; another while the one before it is incomplete.
    bool IsPuzzleLocked(const std::string& name) const;
    int FindLastUnlockedPuzzleIndex() const;
    const std::vector<engine::Ref<PuzzleView>>& Items() const { return items; }
    bool Built() const { return built; }
    bool Placing() const { return placing; }
    void MoveLeft();
    void MoveRight();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine Build();
    engine::Routine CurrentPuzzle();
    engine::Routine NewPieces(PuzzleView* view);
    engine::Routine PlaceQueued();
    void Move(int step);
    void LockInput();
    void UnlockInput();
    GameInfo* Info() const;
    engine::Behaviour* Host();

    std::vector<engine::Ref<PuzzleView>> items;
    engine::Ref<engine::UIScrollView> scrollView;
    float leftPoint = 0, rightPoint = 0;
    bool started = false, built = false, placing = false, inputLocked = false;
    engine::Subscription dragStarted_;
};
