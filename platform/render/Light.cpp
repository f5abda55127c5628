/*
 * Keeps one static list of lights in the order they were enabled, adding each at most once and
 * dropping it when disabled.
 */
#include "platform/render/Light.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Light*>& live() {
    static std::vector<Light*> all;
    return all;
}
}  // namespace

// Covers a light destroyed while still listed; erasing an absent pointer does nothing.
Light::~Light() { OnDisable(); }

const std::vector<Light*>& Light::All() { return live(); }

void Light::OnEnable() {
    if (std::find(live().begin(), live().end(), this) == live().end()) live().push_back(this);
}

void Light::OnDisable() { std::erase(live(), this); }

}  // namespace engine
