#pragma once
// A puzzle piece flying into its slot (template "PieceAnimation" in the pool "Particles"). Closing
// the collections popup while it flies puts the piece in place at once.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "screens/collections/PieceCached.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
class PuzzleSplash;

class PieceAnimation : public engine::Behaviour {
public:
    static constexpr const char* TemplateName = "PieceAnimation";
    static constexpr const char* PoolName = "Particles";
    static constexpr const char* ShowPuzzle = "ShowPuzzle";

    engine::Ref<engine::Animator> PuzzleFlyAnimator;
    engine::Ref<engine::Transform> PuzzleSplashTransform;

    void SetPiece(const PieceCached& value) { piece = value; }
    void Play(const std::string& animation);
    // The fly animation has landed.
    void ShowPiece();
    bool Landed() const { return landed; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CloseClicked();

    PieceCached piece;
    engine::Ref<PuzzleSplash> puzzleSplash;
    engine::Subscription closeClicked_;
    bool landed = false;
};
