/*
 * Creates the tag provider at startup and then keeps it fresh with an endless refresh routine.
 * Each change the provider reports is passed on through Changed, after which the refresh interval
 * is read again from the tags. Lookups and server changes are forwarded to the provider and do
 * nothing, or find nothing, while it doesn't exist. The game-flow and text loaders are separate
 * and read the build's own resources.
 */
#include "framework/ResourcesManager.h"

#include <cmath>

#include "framework/config/Configuration.h"
#include "framework/startup/GameConfigurationCheck.h"
#include "framework/log/Logger.h"
#include "framework/Utiltity/EventUtility.h"
#include "game_core/flow/GameFlow.h"
#include "game_core/flow/GameFlowData.h"
#include "platform/engine/CommandLine.h"
#include "platform/net/Network.h"
#include "platform/storage/Resources.h"

void ResourcesManager::UniqueAwake() {
    BaseGenericSingleton::UniqueAwake();
    const Configuration* configuration = Configuration::Instance();
    // --config-server points a run at another server (a local one, for trying things out).
    std::string server = engine::CommandLine::Get("config-server").value_or(configuration ? configuration->configServer : "");
    // The provider must exist before the rest of this method: the interval is read from its tags,
    // and RefreshLoop uses it without a null check.
    tagConfigProvider_ = std::make_unique<TagConfigProvider>(this, server, configuration ? configuration->configVersion : 0,
                                                             &GameConfigurationCheck::Check);
    providerChanged_ = tagConfigProvider_->SubscribeChanged([this] {
        // Listeners run before the interval is read again, so inside a handler
        // UpdateIntervalMinutes still gives the previous value.
        Utiltity::EventUtility::Rise(Changed);
        ReadUpdateInterval();
    });
    ReadUpdateInterval();
    StartRoutine(RefreshLoop());
}

void ResourcesManager::OnDestroy() {
    // The routine goes first because it uses the provider; the subscription goes next, so its
    // handler is detached before the provider is destroyed.
    StopAllRoutines();
    providerChanged_.Reset();
    tagConfigProvider_.reset();
}

std::string ResourcesManager::ConfigServer() const { return tagConfigProvider_ ? tagConfigProvider_->ConfigServer() : ""; }

void ResourcesManager::SetConfigServer(const std::string& server) {
    if (!tagConfigProvider_ || server == tagConfigProvider_->ConfigServer()) return;
    tagConfigProvider_->SetConfigServer(server);
    tagConfigProvider_->Load();
}

const engine::Json* ResourcesManager::FindTag(const std::string& key) const {
    return tagConfigProvider_ ? tagConfigProvider_->FindTag(key) : nullptr;
}

void ResourcesManager::ReadUpdateInterval() {
    float minutes = DEFAULT_UPDATE_INTERVAL_MINUTES;
    try {
        // A tag of 10 gives 10 minutes, 0.5 is raised to 1, and -3 falls back to 5. The sign check
        // comes before the minimum check; otherwise -3 would end up as 1.
        if (!TryGetObjectByTag(UPDATE_INTERVAL_TAG, minutes)) minutes = DEFAULT_UPDATE_INTERVAL_MINUTES;
    } catch (const std::exception& e) {
        Logger::LogError(std::string("The tag ") + UPDATE_INTERVAL_TAG + " is not a number: " + e.what());
        minutes = DEFAULT_UPDATE_INTERVAL_MINUTES;
    }
    // Zero or less would ask the server every frame.
    if (!std::isfinite(minutes) || minutes <= 0) {
        Logger::LogError(std::string("The tag ") + UPDATE_INTERVAL_TAG + " must be above 0; using the default");
        minutes = DEFAULT_UPDATE_INTERVAL_MINUTES;
    }
    // A tiny interval would hammer the server; once a minute is plenty.
    if (minutes < MIN_UPDATE_INTERVAL_MINUTES) {
        Logger::LogError(std::string("The tag ") + UPDATE_INTERVAL_TAG + " is below " +
                         std::to_string(static_cast<int>(MIN_UPDATE_INTERVAL_MINUTES)) + " minute; using that");
        minutes = MIN_UPDATE_INTERVAL_MINUTES;
    }
    updateIntervalMinutes_ = minutes;
}

engine::Routine ResourcesManager::RefreshLoop() {
    for (;;) {
        while (!engine::Network::IsReachable()) co_await engine::NextFrame();
        tagConfigProvider_->Load();
        while (tagConfigProvider_->IsLoading()) co_await engine::NextFrame();
        // The interval is read when the wait begins, so a change during the wait counts from the
        // next round on. The default of 5 gives 300 seconds.
        co_await engine::WaitForSecondsRealtime(updateIntervalMinutes_ * 60.0);
    }
}

std::shared_ptr<GameFlow> ResourcesManager::LoadGlobalGameFlow() const {
    const Configuration* configuration = Configuration::Instance();
    // A missing Configuration and a missing text both end up as an empty optional and share one
    // error below.
    std::optional<std::string> text = configuration ? configuration->GameFlowText() : std::nullopt;
    if (!text) {
        Logger::LogError("The game-flow asset is missing");
        return nullptr;
    }
    std::string error;
    auto data = GameFlowData::FromXml(*text, &error);
    if (!data) {
        Logger::LogError("The game-flow asset does not read: " + error);
        return nullptr;
    }
    return data->ToGlobalGameFlow();
}

std::optional<std::string> ResourcesManager::Load(const std::string& path) { return engine::Resources::LoadText(path); }
