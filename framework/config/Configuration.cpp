#include "framework/config/Configuration.h"

#include "framework/persistence/JSONDataSerializer.h"
#include "framework/log/Logger.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Resources.h"

const Configuration* Configuration::Instance() {
    if (instance_) return instance_.get();
    static bool watchingReset = false;
    if (!watchingReset) {
        watchingReset = true;
        // A reset engine has unloaded its resources; the next read loads the asset again.
        engine::Engine::Resetting.SubscribeForever([] { instance_.reset(); });
    }
    auto text = engine::Resources::LoadText(ASSET_NAME);
    if (!text) return nullptr;
    engine::Json json;
    if (!engine::ParseJson(*text, json) || !json.is_object()) {
        // The parser's message quotes the text near the fault, which may hold a key: not logged.
        Logger::LogError(std::string("The build configuration ") + ASSET_NAME + " is not a JSON object");
        return nullptr;
    }
    try {
        instance_ = std::make_shared<const Configuration>(JsonRecords::FromJson<Configuration>(json, JsonRecords::StoredSettings()));
    } catch (const JsonRecords::ReadError& e) {
        // These messages name the member, never its value.
        Logger::LogError(std::string("The build configuration ") + ASSET_NAME + " does not fit: " + e.what());
        return nullptr;
    }
    return instance_.get();
}

std::optional<std::string> Configuration::GameFlowText() const {
    if (gameFlow.empty()) return std::nullopt;
    return engine::Resources::LoadText(gameFlow);
}
