#pragma once
// A named set of curves stored as one resource (JSON under the package folder), shared by everyone
// who loads it: {"curves": {"Name": <curve>, ...}} (curve format of AnimationCurve::FromJson).
// The curves are shared objects, so a change made through one user is seen by all.
#include <map>
#include <memory>
#include <string>

#include "platform/anim/AnimationCurve.h"

namespace engine {

class CurveAsset {
public:
    // Loads once per path (resource path without extension, e.g. "Marlpit/AnimationCurves");
    // nullptr with an error line when missing or broken.
    static std::shared_ptr<CurveAsset> Load(const std::string& path);
    static std::shared_ptr<CurveAsset> FromJson(const std::string& name, const Json& json, std::string* error = nullptr);
    // Forgets loaded assets (tests, content reloads).
    static void ClearCache();

    const std::string& Name() const { return name_; }
    // The shared curve, or nullptr when the asset has none of that name.
    std::shared_ptr<AnimationCurve> Get(const std::string& curveName) const;
    const std::map<std::string, std::shared_ptr<AnimationCurve>>& Curves() const { return curves_; }

private:
    std::string name_;
    std::map<std::string, std::shared_ptr<AnimationCurve>> curves_;
};

}  // namespace engine
