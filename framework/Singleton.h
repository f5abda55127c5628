#pragma once
// Base of scene-local single instances: Instance is the newest live one; not kept across loads.
#include "platform/engine/GameObject.h"

template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() { return instance_.Get(); }

protected:
    void Awake() override { instance_ = static_cast<T*>(this); }
    void OnDestroy() override {
        if (instance_.Get() == static_cast<T*>(this)) instance_.Reset();
    }

private:
    inline static engine::Ref<T> instance_;
};
