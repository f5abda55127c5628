/*
 * Delivers announcement data to a popup either by a direct call, when its type is known, or as a
 * message to its game object.
 */
#include "game_core/features/LevelAnnouncements.h"

#include "platform/engine/GameObject.h"
#include "popups/greetings/LevelUpPopup.h"
#include "platform/engine/Transform.h"

namespace {

// A null popup or one without a transform drops the message silently.
void send(Tollgrove::Popups::IPopup* popup, const char* message, engine::MessageArg arg) {
    engine::Transform* t = popup ? popup->GetTransform() : nullptr;
    if (t) t->gameObject()->SendMessage(message, arg);
}

}  // namespace

void LevelAnnouncements::SetLevelUp(Tollgrove::Popups::IPopup* popup,
                                    const std::shared_ptr<Tollgrove::Config::LevelUp>& entry, int level) {
    // A LevelUpPopup is called directly and gets a default reward if entry is null. Other popups
    // receive the pointer itself, which may be null.
    if (auto* levelUp = dynamic_cast<LevelUpPopup*>(popup)) {
        levelUp->Reward(entry ? *entry : Tollgrove::Config::LevelUp{}, level);
        return;
    }
    send(popup, "SetLevelUp", LevelUpData{entry, level});
}

void LevelAnnouncements::SetRoom(Tollgrove::Popups::IPopup* popup, const std::shared_ptr<Game>& room) {
    send(popup, "SetData", room);
}

void LevelAnnouncements::SetFeature(Tollgrove::Popups::IPopup* popup, const Feature& feature) {
    send(popup, "SetFeature", feature);
}

void LevelAnnouncements::SetPuzzles(Tollgrove::Popups::IPopup* popup, const std::string& description) {
    send(popup, "ActivatePuzzle", description);
}
