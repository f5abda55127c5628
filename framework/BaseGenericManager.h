/*
 * Resolves one component per type T: the cached reference first, then a search of the engine's
 * objects, then a new object named after the type.
 */
#pragma once
// A second manager base that finds or makes its instance on demand. Nothing in the game uses it.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "platform/engine/Engine.h"

template <class T>
class BaseGenericManager : public engine::Behaviour {
public:
    static T* Instance() {
        if (!instance_) instance_ = engine::Engine::FindObjectOfType<T>();
        if (!instance_) {
            auto* go = engine::GameObject::Create(TypeName() + " (Manager)");
            instance_ = go->AddComponent<T>();
        }
        return instance_.Get();
    }

protected:
    void OnApplicationQuit() override { instance_.Reset(); }

private:
    static std::string TypeName() {
        int status = 0;
        // __cxa_demangle returns a malloc'ed buffer, or null on failure. The text is copied into
        // name before the buffer is freed, and free does nothing on null.
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        return name;
    }
    inline static engine::Ref<T> instance_;
};
