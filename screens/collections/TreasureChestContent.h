#pragma once
// The treasure chest's template in the pool "Popups" ("TreasureChest"), with its clips "Show",
// "Open" and "Collect", and the amulet atlas ("Amulet-1".."Amulet-3").
#include <memory>

namespace engine {
class Atlas;
}

class TreasureChestContent {
public:
    static constexpr const char* AmuletAtlas = "Amulets";

    static void Register();
    static std::shared_ptr<engine::Atlas> AmuletIcons();
};
