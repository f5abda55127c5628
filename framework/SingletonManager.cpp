#include "framework/SingletonManager.h"

#include "framework/BaseSingleton.h"
#include "framework/log/Logger.h"
#include "platform/engine/Templates.h"

void SingletonManager::Awake() {
    for (const std::string& name : singletons) {
        engine::GameObject* prototype = engine::Templates::Prototype(name);
        if (!prototype) {
            Logger::LogError("Unknown manager template " + name);
            continue;
        }
        auto* manager = prototype->GetComponent<BaseSingleton>();
        if (manager && !manager->IsUnique()) continue;
        // The copy runs its creation step at once, so a later template of the same type is skipped.
        engine::Templates::Instantiate(name);
    }
}
