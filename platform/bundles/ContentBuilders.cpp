/*
 * Keeps two separate tables of named builders, one for scenes and one for objects, and runs an
 * entry when bundle data names it. The same name may stand in both tables without a clash.
 * Builders have to be registered before the first build that names them.
 */
#include "platform/bundles/ContentBuilders.h"

#include <map>

#include "platform/core/Log.h"

namespace engine {

namespace {

struct Registry {
    std::map<std::string, ContentBuilders::SceneBuilder> scenes;
    std::map<std::string, ContentBuilders::ObjectBuilder> objects;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void ContentBuilders::RegisterScene(const std::string& name, SceneBuilder builder) {
    registry().scenes[name] = std::move(builder);
}

void ContentBuilders::RegisterObject(const std::string& name, ObjectBuilder builder) {
    registry().objects[name] = std::move(builder);
}

bool ContentBuilders::HasScene(const std::string& name) { return registry().scenes.count(name) > 0; }
bool ContentBuilders::HasObject(const std::string& name) { return registry().objects.count(name) > 0; }

// False means only that the name is unknown; what the builder itself does is not reported.
bool ContentBuilders::BuildScene(const std::string& name, const Json& parameters) {
    auto it = registry().scenes.find(name);
    if (it == registry().scenes.end()) {
        Log::Error("no scene builder \"" + name + "\" in this build; the scene stays empty");
        return false;
    }
    auto builder = it->second;  // the builder may register others
    builder(parameters);
    return true;
}

bool ContentBuilders::BuildObject(const std::string& name, GameObject& root, const Json& parameters) {
    auto it = registry().objects.find(name);
    if (it == registry().objects.end()) {
        Log::Error("no object builder \"" + name + "\" in this build");
        return false;
    }
    // Copied for the same reason as in BuildScene: a builder that registers its own name again
    // would otherwise replace the function while it runs.
    auto builder = it->second;
    builder(root, parameters);
    return true;
}

}  // namespace engine
