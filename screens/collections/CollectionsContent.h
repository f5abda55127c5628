#pragma once
// The collections popup built in code: its template in the pool "Popups" (TreasurePrizesPuzzles)
// with the four pages, the row, item and puzzle view templates, the flying puzzle piece in the
// pool "Particles", the feature icons' atlas, and the object builders of the prize icon and puzzle
// picture bundles ("PrizeIcon", "PuzzlePicture").
#include <memory>

namespace engine {
class Atlas;
}

class CollectionsContent {
public:
    static constexpr const char* FeatureAtlas = "Features";
    static constexpr const char* PictureBuilder = "PuzzlePicture";

    static void Register();
    // The feature icons, "feature-" + the feature's name, drawn once.
    static std::shared_ptr<engine::Atlas> FeatureIcons();
};
