#pragma once
// Announces a room unlocked by the new level with the room's splash picture from its portal
// bundle, and a button that plays the room at once, or goes to the lobby while the room's scene
// still has to be downloaded. Other ways of closing only hide it.
#include <memory>

#include "platform/ui/UILabel.h"
#include "popups/AnimatorPopup.h"

class Game;
namespace Bundles {
class Loader;
}

class LevelUnlockedPopup : public AnimatorPopup {
public:
    enum class Mode { Lobby = 0, Game = 1 };

    // Set in the template.
    engine::Ref<engine::GameObject> spriteParent;
    engine::Ref<engine::UIButton> playNow;  // may be absent
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::UILabel> buttonLabel;

    LevelUnlockedPopup();
    ~LevelUnlockedPopup() override;

    PopupType GetPopupType() const override { return PopupType::LevelUnlocked; }
    void SetData(std::shared_ptr<Game> game);
    void Show() override;
    Mode GetMode() const { return mode; }
    engine::GameObject* Splash() const { return splash.Get(); }

protected:
    void OnCreated() override;
    void HideAnimationFinished() override;

private:
    engine::Routine SplashRoutine();

    std::shared_ptr<Game> game;
    engine::Ref<engine::GameObject> splash;
    Mode mode = Mode::Game;
    bool playButtonClicked = false;
    std::unique_ptr<Bundles::Loader> loader;
};
