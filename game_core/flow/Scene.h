#pragma once
// A scene the game can load: its bundle reference (Name is the scene's name) and an optional Id.
#include <string>

#include "framework/content/AssetBundleObject.h"

class Scene : public AssetBundleObject {
public:
    std::string Id;

    Scene() = default;
    Scene(std::string name, std::string id) : Id(std::move(id)) { Name = std::move(name); }

    template <class V>
    void Members(V& v) {
        AssetBundleObject::Members(v);
        v("Id", Id);
    }
};
