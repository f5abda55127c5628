#pragma once
// Object templates (the phone project's prefabs), registered by name as builders.
// A template's prototype is a dormant copy that can be inspected (its components' fields read)
// but never runs; Instantiate builds a live copy and only then wakes it.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class GameObject;
class Transform;

class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;

    static void Register(const std::string& name, Builder builder);
    static bool Exists(const std::string& name);
    // Forgets a template and destroys its prototype; copies made from it live on.
    static void Unregister(const std::string& name);
    static std::vector<std::string> Names();
    // The dormant copy, built on first request; nullptr when unknown.
    static GameObject* Prototype(const std::string& name);

    // A live copy bearing the template's name; nullptr (with an error line) when unknown.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
    static GameObject* Instantiate(const std::string& name, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    static void Clear();

private:
    static GameObject* Build(const std::string& name, Transform* parent, const Vector3* position,
                             const Quaternion* rotation);
};

// Copies a template's prototype or an object made from a template.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace engine
