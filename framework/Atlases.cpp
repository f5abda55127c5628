/*
 * Looks atlases up by name through a map built from the scene's list on first use, so a lookup
 * made before Awake still finds a filled map.
 */
#include "framework/Atlases.h"

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"

void Atlases::Fill() {
    if (!dictionary.empty()) return;
    for (const auto& atlas : Atlas)
        if (atlas) dictionary[atlas->Name()] = atlas;
}

const std::map<std::string, std::shared_ptr<engine::Atlas>>& Atlases::GetDictionary() {
    Fill();
    return dictionary;
}

std::shared_ptr<engine::Atlas> Atlases::GetAtlas(const std::string& nameAtlas) {
    Fill();
    auto found = dictionary.find(nameAtlas);
    if (found != dictionary.end()) return found->second;
    Logger::LogError("No atlas " + nameAtlas, LoggerGroups::UI);
    return nullptr;
}

std::shared_ptr<engine::Atlas> Atlases::GetAtlasLike(const std::string& nameAtlas) {
    Fill();
    // Searches the list, not the map: the map is sorted by name and could give a different first
    // match.
    for (const auto& atlas : Atlas)
        if (atlas && atlas->Name().find(nameAtlas) != std::string::npos) return atlas;
    return nullptr;
}
