#pragma once
// The scene's UI atlases by name, for pictures named by data (feature icons).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Atlas.h"

class Atlases : public engine::Behaviour {
public:
    // Set in the scene; the names are distinct.
    std::vector<std::shared_ptr<engine::Atlas>> Atlas;

    // The atlas of exactly that name; none (with an error line) when the scene has no such atlas.
    std::shared_ptr<engine::Atlas> GetAtlas(const std::string& nameAtlas);
    // The first atlas, in the list's order, whose name contains the text; none when no name does.
    std::shared_ptr<engine::Atlas> GetAtlasLike(const std::string& nameAtlas);
    const std::map<std::string, std::shared_ptr<engine::Atlas>>& GetDictionary();

protected:
    void Awake() override { Fill(); }

private:
    void Fill();

    std::map<std::string, std::shared_ptr<engine::Atlas>> dictionary;
};
