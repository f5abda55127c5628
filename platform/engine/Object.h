#pragma once
// Base of everything the engine owns, and the weak handle game code keeps instead of raw pointers.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class Object;

// Shared by an object and all handles to it; cleared when the object is destroyed.
struct ObjectToken {
    Object* object = nullptr;
};

// Thrown when an empty handle is dereferenced; callbacks catch it, log it and the frame goes on.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return id_; }
    const std::shared_ptr<ObjectToken>& Token() const { return token_; }

protected:
    // Called by the owner right before deletion, so handles read as empty during teardown.
    void Invalidate() { token_->object = nullptr; }

private:
    std::string name_;
    int id_;
    std::shared_ptr<ObjectToken> token_;
};

// Weak handle: reads as empty once the object is destroyed ("a destroyed object counts as none").
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) token_ = static_cast<const Object*>(object)->Token();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (!token_ || !token_->object) return nullptr;
        return static_cast<T*>(token_->object);
    }
    T* operator->() const {
        T* p = Get();
        if (!p) throw NullReferenceError("reference to a destroyed or missing object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { token_.reset(); }

    // Handle of another type to the same object, empty when the object is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(static_cast<Object*>(token_ && token_->object ? token_->object : nullptr)));
    }

private:
    std::shared_ptr<ObjectToken> token_;
};

}  // namespace engine
