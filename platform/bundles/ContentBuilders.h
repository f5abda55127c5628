#pragma once
// The built-in code that bundle data may name. A bundle never carries code: its scene and object
// template descriptors name one of these builders and hand it JSON parameters.
//
//   ContentBuilders::RegisterScene("Room", [](const Json& p) { BuildRoom(p); });
//   ContentBuilders::RegisterObject("Prize", [](GameObject& root, const Json& p) { ... });
#include <functional>
#include <string>

#include "platform/data/Json.h"

namespace engine {

class GameObject;

class ContentBuilders {
public:
    using SceneBuilder = std::function<void(const Json& parameters)>;
    using ObjectBuilder = std::function<void(GameObject& root, const Json& parameters)>;

    // Registering a name again replaces its builder. Builders are code: an engine reset keeps them.
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static void RegisterObject(const std::string& name, ObjectBuilder builder);
    static bool HasScene(const std::string& name);
    static bool HasObject(const std::string& name);

    // Run the named builder; an unknown name is logged and builds nothing (false).
    static bool BuildScene(const std::string& name, const Json& parameters);
    static bool BuildObject(const std::string& name, GameObject& root, const Json& parameters);
};

}  // namespace engine
