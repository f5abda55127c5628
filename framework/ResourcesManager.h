#pragma once
// The persistent manager behind every tag lookup. It owns the tag configuration, re-raises its
// change, and keeps asking the configuration server for a newer one: after each check has ended
// it waits "update_config_interval_minutes" (default 5) minutes of real time.
#include <memory>
#include <optional>
#include <string>

#include "framework/BaseSingleton.h"
#include "framework/config/ITagConfigProvider.h"
#include "framework/config/TagConfigProvider.h"

class GameFlow;

class ResourcesManager : public BaseGenericSingleton<ResourcesManager>, public ITagConfigProvider {
public:
    static constexpr float DEFAULT_UPDATE_INTERVAL_MINUTES = 5;
    static constexpr float MIN_UPDATE_INTERVAL_MINUTES = 1;
    static constexpr const char* UPDATE_INTERVAL_TAG = "update_config_interval_minutes";

    // Raised after a newer configuration from the server has been taken.
    engine::Event<> Changed;

    engine::Subscription SubscribeChanged(std::function<void()> handler) override { return Changed.Subscribe(std::move(handler)); }
    std::string ConfigServer() const override;
    // A different address is kept and checked at once.
    void SetConfigServer(const std::string& server) override;
    const engine::Json* FindTag(const std::string& key) const override;

    // The game flow of the build's game-flow XML; none (logged) when the asset is missing or broken.
    std::shared_ptr<GameFlow> LoadGlobalGameFlow() const;
    // A text resource of the build, or none.
    static std::optional<std::string> Load(const std::string& path);

    float UpdateIntervalMinutes() const { return updateIntervalMinutes_; }
    TagConfigProvider* Provider() const { return tagConfigProvider_.get(); }

protected:
    void UniqueAwake() override;
    void OnDestroy() override;

private:
    void ReadUpdateInterval();
    engine::Routine RefreshLoop();

    std::unique_ptr<TagConfigProvider> tagConfigProvider_;
    engine::Subscription providerChanged_;
    float updateIntervalMinutes_ = DEFAULT_UPDATE_INTERVAL_MINUTES;
};
