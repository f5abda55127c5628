#pragma once
// A tag configuration held in memory, for code that reads tags through ITagConfigProvider.
#include "framework/config/ITagConfigProvider.h"

namespace test {

class FakeTags : public ITagConfigProvider {
public:
    engine::Json tags = engine::Json::object();

    engine::Subscription SubscribeChanged(std::function<void()> handler) override { return changed.Subscribe(handler); }
    std::string ConfigServer() const override { return {}; }
    void SetConfigServer(const std::string&) override {}
    const engine::Json* FindTag(const std::string& key) const override {
        auto it = tags.find(key);
        return it == tags.end() ? nullptr : &*it;
    }

private:
    engine::Event<> changed;
};

}  // namespace test
