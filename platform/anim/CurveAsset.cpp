/*
 * Builds sets of named curves from JSON and keeps each loaded set in a process-wide cache under
 * its path. Load looks in the cache first, then reads the resource, parses it with FromJson and
 * stores the result; failures aren't stored, so a later call tries again. One mutex guards the
 * cache.
 */
#include "platform/anim/CurveAsset.h"

#include <mutex>

#include "platform/core/Log.h"
#include "platform/anim/JsonResource.h"

namespace engine {

namespace {
std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<CurveAsset>>& cache() {
    static auto* c = new std::map<std::string, std::shared_ptr<CurveAsset>>();
    return *c;
}
}  // namespace

std::shared_ptr<CurveAsset> CurveAsset::FromJson(const std::string& name, const Json& json, std::string* error) {
    auto curves = json.is_object() ? json.find("curves") : json.end();
    if (!json.is_object() || curves == json.end() || !curves->is_object()) {
        if (error) *error = "no \"curves\" object";
        return nullptr;
    }
    auto asset = std::make_shared<CurveAsset>();
    asset->name_ = name;
    for (auto& [curveName, value] : curves->items()) {
        auto curve = std::make_shared<AnimationCurve>();
        std::string why;
        if (!AnimationCurve::FromJson(value, *curve, &why)) {
            // One bad curve rejects the whole asset; the caller never gets a partly filled set.
            if (error) *error = "curve \"" + curveName + "\": " + why;
            return nullptr;
        }
        asset->curves_[curveName] = std::move(curve);
    }
    return asset;
}

std::shared_ptr<CurveAsset> CurveAsset::Load(const std::string& path) {
    // Held through reading and parsing, so two threads asking for the same path can't build two
    // separate assets.
    std::lock_guard lock(cacheMutex);
    if (auto it = cache().find(path); it != cache().end()) return it->second;
    Json json;
    if (!JsonResource::Read(path, "CurveAsset", json)) return nullptr;
    std::string error;
    auto asset = FromJson(path, json, &error);
    if (!asset) {
        Log::Error("CurveAsset: \"" + path + "\" is broken: " + error);
        return nullptr;
    }
    cache()[path] = asset;
    return asset;
}

// Holders keep their old asset alive through its shared pointer, but the next Load makes a new one
// that no longer shares changes with it.
void CurveAsset::ClearCache() {
    std::lock_guard lock(cacheMutex);
    cache().clear();
}

std::shared_ptr<AnimationCurve> CurveAsset::Get(const std::string& curveName) const {
    auto it = curves_.find(curveName);
    return it == curves_.end() ? nullptr : it->second;
}

}  // namespace engine
