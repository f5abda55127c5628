#pragma once
// Switches the game between its scenes and answers which room or lobby is current. This holds
// the answers and the two switch events; the switching itself comes with the loading overlay.
#include <memory>

#include "framework/BaseSingleton.h"
#include "platform/engine/Event.h"

class Game;

class ScenesManager : public BaseGenericSingleton<ScenesManager> {
public:
    // A scene switch begins / its new scene is in place.
    engine::Event<> LevelStartLoading;
    engine::Event<> LevelLoaded;

    bool IsLoading() const { return isLoading_; }
    // The active scene is a room's scene (exact name); false without a game flow.
    bool IsGame() const;
    // The active scene is a lobby's scene; false without a game flow.
    bool IsLobby() const;
    // The room of the active scene; asking outside a room throws std::logic_error "Unknown scene ..."
    // (callers ask only inside rooms).
    std::shared_ptr<Game> GetCurrentGame() const;

protected:
    bool isLoading_ = false;
};
