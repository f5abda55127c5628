#pragma once
// Typed lookup of the remote configuration's named tags, and its change event.
#include <functional>
#include <string>

#include "framework/persistence/JsonRecord.h"
#include "platform/data/Json.h"
#include "platform/engine/Event.h"

class ITagConfigProvider {
public:
    virtual ~ITagConfigProvider() = default;

    // Called after a newer configuration has been taken.
    [[nodiscard]] virtual engine::Subscription SubscribeChanged(std::function<void()> handler) = 0;
    virtual std::string ConfigServer() const = 0;
    virtual void SetConfigServer(const std::string& server) = 0;
    // The tag named exactly key, or none. Valid until the configuration changes.
    virtual const engine::Json* FindTag(const std::string& key) const = 0;

    // The tag converted to T (members T lacks are ignored, a null is read into its member); T's
    // empty value and false when there is no such tag. A value that doesn't convert throws
    // JsonRecords::ReadError: what to do with it is the reader's call.
    template <class T>
    bool TryGetObjectByTag(const std::string& key, T& value) const {
        const engine::Json* tag = FindTag(key);
        if (!tag) {
            value = T{};
            return false;
        }
        value = JsonRecords::FromJson<T>(*tag, JsonRecords::TagSettings());
        return true;
    }
    // "key_locale" first, then key.
    template <class T>
    bool TryGetObjectByTag(const std::string& key, const std::string& locale, T& value) const {
        if (TryGetObjectByTag(key + "_" + locale, value)) return true;
        return TryGetObjectByTag(key, value);
    }
    template <class T>
    T GetObjectByTag(const std::string& key) const {
        T value{};
        TryGetObjectByTag(key, value);
        return value;
    }
};
