#pragma once
// Names one tween or delayed call of the package; stays harmless after it has ended.
namespace engine {

struct TweenHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

}  // namespace engine
