#pragma once
// The game's fixed names and numbers.
#include <map>
#include <string>
#include <vector>

#include "game_core/audio/ElementEvent.h"
#include "game_core/audio/ElementType.h"
#include "game_core/catalog/Sort.h"

namespace Tollgrove::Entity {
class Gift;
}

class Const {
public:
    static constexpr const char* SOUND_SCORE_COIN_CANCEL = "no_score";
    static constexpr const char* SOUND_COIN_LAND_LOW = "CoinLandLow";
    static constexpr const char* SOUND_COIN_LAND_MED = "CoinLandMed";
    static constexpr const char* SOUND_COIN_LAND_HIGH = "CoinLandHigh";

    struct Registry {
        // Legacy key of the last daily-gift date in the saved record's properties.
        static constexpr const char* Day = "Day";
    };

    struct Dictionaries {
        // Display names of the special coins.
        inline static const std::map<Tollgrove::Enums::Sort, std::string> SortToName{
            {Tollgrove::Enums::Sort::Shower, "Coin Shower"}, {Tollgrove::Enums::Sort::MegaCoin, "Mega Coin"},
            {Tollgrove::Enums::Sort::MegaThrongle, "Mega Throngle"}, {Tollgrove::Enums::Sort::Silver, "Silver"},
            {Tollgrove::Enums::Sort::Walls, "Walls"}, {Tollgrove::Enums::Sort::XP, "XP"},
        };
    };

    struct Game {
        static constexpr const char* ScoreMagicPotion = "ScoreMagicPotion";
        static constexpr const char* Dollar = "$";
        // Landing sounds by hit force: up to LOW, up to MED, above.
        static constexpr float FORCE_MAX_HIT_LOW = 7.0f;
        static constexpr float FORCE_MAX_HIT_MED = 15.0f;
        // Upward part of the gold mega coin's shake impulse.
        static constexpr float DirectionY = 2.5f;
        // Sideways factors of a shake impulse; one is drawn at random.
        inline static const std::vector<float> DirectionX{-0.3f, 0.3f};
        // Display names of the graphics quality levels 0 to 4.
        inline static const std::vector<std::string> Quality{"FAST", "SIMPLE", "GOOD", "BEAUTIFUL", "FANTASTIC"};
        // Effect template shown when a prize of that colour is spawned.
        inline static const std::map<Tollgrove::Enums::Sort, std::string> PrizeSpawnColored{
            {Tollgrove::Enums::Sort::Blue, "PrizeSpawnBlue"},     {Tollgrove::Enums::Sort::Green, "PrizeSpawnGreen"},
            {Tollgrove::Enums::Sort::Purple, "PrizeSpawnPurple"}, {Tollgrove::Enums::Sort::Red, "PrizeSpawnRed"},
            {Tollgrove::Enums::Sort::Bar, "PrizeSpawnYellow"},    {Tollgrove::Enums::Sort::None, "PrizeSpawnBrown"},
        };
        // Shake force factor by physics layer; layers not listed use 1.
        inline static const std::map<int, float> ShakeValues{{0, 1.0f}, {13, 55.0f}};
        // The order in which prize colours are shown in collections.
        inline static const std::vector<Tollgrove::Enums::Sort> Colors{
            Tollgrove::Enums::Sort::Blue, Tollgrove::Enums::Sort::Green, Tollgrove::Enums::Sort::Red,
            Tollgrove::Enums::Sort::Purple};
    };

    // "{type}_{event}", e.g. "CoinShower_Drop".
    static std::string GetSoundName(ElementType type, ElementEvent elementEvent);
    // The sound of a table object's event, by the object's exact kind ("GoldBar_Carry").
    static std::string GetSoundForEntity(const Tollgrove::Entity::Gift& entity, ElementEvent elementEvent);
};
