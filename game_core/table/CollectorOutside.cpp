/*
 * Plays the coin Down sound for whatever collider enters the trigger, without asking what it is.
 */
#include "game_core/table/CollectorOutside.h"

#include "game_core/audio/AudioManager.h"
#include "game_core/Const.h"

namespace Tollgrove::Manager {

void CollectorOutside::OnTriggerEnter(engine::Collider*) {
    AudioManager::PlaySound(Const::GetSoundName(ElementType::Coin, ElementEvent::Down), 1.0f);
}

}  // namespace Tollgrove::Manager
