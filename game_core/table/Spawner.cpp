#include "game_core/table/Spawner.h"

#include "framework/Logger.h"
#include "framework/LoggerGroups.h"
#include "game_core/Player.h"
#include "game_core/Present.h"
#include "platform/engine/Templates.h"

namespace Tollgrove::Spawners {

Entity::Gift* Spawner::SpawnCoin(const std::string& category, Enums::Sort sort, engine::Vector3 position,
                                 engine::Quaternion rotation, bool sendEvents, bool addToPlayer) {
    std::string name = Store::Present::GetTemplateName(category, sort);
    if (!engine::Templates::Exists(name)) {
        Logger::LogError("No template " + name, LoggerGroups::THRONGLE);
        return nullptr;
    }
    engine::GameObject* object = engine::Templates::Instantiate(name, position, rotation);
    auto* gift = object ? object->GetComponent<Entity::Gift>() : nullptr;
    if (!gift) {
        Logger::LogError("Template " + name + " is no table object", LoggerGroups::THRONGLE);
        if (object) engine::Destroy(object);
        return nullptr;
    }
    if (sendEvents) object->SendMessage("OnSpawned");
    if (addToPlayer && Player::Instance()) Player::Instance()->AddGift(gift);
    return gift;
}

}  // namespace Tollgrove::Spawners
