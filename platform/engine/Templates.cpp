/*
 * Keeps a process-wide table of named builders and turns them into game objects. A builder fills
 * in an empty root object; the same one serves the dormant prototype, which is cached in the
 * table, and the live copies. Prototype and Build both register the new object with the engine
 * before running the builder. The free Instantiate functions use only the original's template name
 * and build afresh, so changes made to the original since its creation are not carried over.
 */
#include "platform/engine/Templates.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/engine/EngineInternal.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {
struct Entry {
    Templates::Builder builder;
    Ref<GameObject> prototype;
};
std::map<std::string, Entry>& registry() {
    // Allocated on first use and never deleted, so no destructor runs over the table at process
    // exit.
    static auto* r = new std::map<std::string, Entry>();
    return *r;
}
}  // namespace

void Templates::Register(const std::string& name, Builder builder) {
    // Indexing creates an empty entry for a new name. For a known name the cached prototype came
    // from the old builder, so it is destroyed and the next Prototype call builds another.
    auto& e = registry()[name];
    if (e.prototype) EngineInternal::DestroyNow(e.prototype.Get());
    e = Entry{std::move(builder), {}};
}

bool Templates::Exists(const std::string& name) { return registry().count(name) > 0; }

void Templates::Unregister(const std::string& name) {
    auto it = registry().find(name);
    if (it == registry().end()) return;
    if (it->second.prototype) EngineInternal::DestroyNow(it->second.prototype.Get());
    registry().erase(it);
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    // The map is ordered, so the names come out sorted.
    for (auto& [name, e] : registry()) out.push_back(name);
    return out;
}

GameObject* Templates::Prototype(const std::string& name) {
    auto it = registry().find(name);
    if (it == registry().end()) return nullptr;
    if (!it->second.prototype) {
        auto owned = std::unique_ptr<GameObject>(new GameObject(name));
        GameObject* go = owned.get();
        go->prototype_ = true;
        go->scene_ = Engine::kPrototypeScene;
        go->templateName_ = name;
        // Ownership moves into the engine here, which is why the raw pointer was taken first.
        EngineInternal::Register(go, std::move(owned));
        Engine::Guard("template builder", [&] { it->second.builder(*go); });
        go->SetName(name);
        it->second.prototype = go;
    }
    return it->second.prototype.Get();
}

GameObject* Templates::Build(const std::string& name, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    auto it = registry().find(name);
    if (it == registry().end()) {
        Log::Error("unknown object template \"" + name + "\"");
        return nullptr;
    }
    auto owned = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* go = owned.get();
    go->constructing_ = true;  // nothing wakes until the whole copy is built
    go->templateName_ = name;
    go->scene_ = Engine::ActiveSceneId();
    EngineInternal::Register(go, std::move(owned));
    // Linked by hand rather than through SetParent, which would also rework the local pose and
    // refresh the active state. The builder already sees the parent.
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        go->transform_->MarkDirty();
    }
    Engine::Guard("template builder", [&] { it->second.builder(*go); });
    go->SetName(name);
    // Applied after the builder, so these world values override a root pose it set; a null pointer
    // keeps the builder's.
    if (position) go->transform_->SetPosition(*position);
    if (rotation) go->transform_->SetRotation(*rotation);
    go->constructing_ = false;
    go->RefreshActive();
    return go;
}

GameObject* Templates::Instantiate(const std::string& name, Transform* parent) { return Build(name, parent, nullptr, nullptr); }

GameObject* Templates::Instantiate(const std::string& name, Vector3 position, Quaternion rotation, Transform* parent) {
    return Build(name, parent, &position, &rotation);
}

void Templates::Clear() {
    for (auto& [name, e] : registry())
        if (e.prototype) EngineInternal::DestroyNow(e.prototype.Get());
    registry().clear();
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original || original->TemplateName().empty()) {
        Log::Error("Instantiate: the object was not made from a template");
        return nullptr;
    }
    return Templates::Instantiate(original->TemplateName(), parent);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original || original->TemplateName().empty()) {
        Log::Error("Instantiate: the object was not made from a template");
        return nullptr;
    }
    return Templates::Instantiate(original->TemplateName(), position, rotation, parent);
}

}  // namespace engine
