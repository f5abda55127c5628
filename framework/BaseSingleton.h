#pragma once
// Base of the persistent managers: the first instance of a type keeps itself across scene loads
// and runs UniqueAwake; any later instance destroys its whole object at creation.
#include "platform/engine/GameObject.h"

class BaseSingleton : public engine::Behaviour {
public:
    // The live instance of the concrete manager type, or none.
    virtual BaseSingleton* GetInstance() const = 0;
    // Records this object as the live instance of its type.
    virtual void StoreInstance() = 0;
    // True when no live instance exists, or this is it.
    bool IsUnique() const;

protected:
    // One-time set-up of the surviving instance; overrides call the base first.
    virtual void UniqueAwake() {}
    void Awake() final;
};

template <class T>
class BaseGenericSingleton : public BaseSingleton {
public:
    // The live manager, or none before its creation; never created on demand.
    static T* Instance() { return instance_.Get(); }
    BaseSingleton* GetInstance() const override { return instance_.Get(); }
    void StoreInstance() override { instance_ = static_cast<T*>(this); }

private:
    inline static engine::Ref<T> instance_;
};
