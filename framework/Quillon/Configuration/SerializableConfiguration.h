#pragma once
// Base of configuration records loaded from the built-in resources.
#include <string>

#include "framework/persistence/JSONDataSerializer.h"

namespace Quillon::Configuration {

template <class T>
class SerializableConfiguration {
public:
    std::string Serialize() const { return JSONDataSerializer().Serialize(static_cast<const T&>(*this)); }
    static T Deserialize(const std::string& data) { return JSONDataSerializer().Deserialize<T>(data); }
    T Clone() const { return Deserialize(Serialize()); }
};

}  // namespace Quillon::Configuration
