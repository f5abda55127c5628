/*
 * Builds sound names by joining the texts of an element type and an event. A table object takes
 * one step more: its class is mapped to an element type, which then goes through the same name
 * builder.
 */
#include "game_core/Const.h"

#include <typeinfo>

#include "game_core/table/coins/CoinMegaCoin.h"
#include "game_core/table/coins/CoinMegaThrongle.h"
#include "game_core/table/coins/CoinShower.h"
#include "game_core/table/CoinWalls.h"
#include "game_core/table/prizes/GoldBar.h"

std::string Const::GetSoundName(ElementType type, ElementEvent elementEvent) {
    std::string name(EnumText::Of(type));
    name += '_';
    name += EnumText::Of(elementEvent);
    return name;
}

std::string Const::GetSoundForEntity(const Tollgrove::Entity::Gift& entity, ElementEvent elementEvent) {
    using namespace Tollgrove::Entity;
    // The comparisons are for the exact dynamic type, so a class derived from GoldBar would not
    // match and, like each unlisted kind, would keep the Coin default.
    const std::type_info& kind = typeid(entity);
    ElementType type = ElementType::Coin;
    if (kind == typeid(CoinShower)) type = ElementType::CoinShower;
    else if (kind == typeid(CoinMegaCoin)) type = ElementType::CoinBig;
    else if (kind == typeid(CoinMegaThrongle)) type = ElementType::CoinMegaThrongle;
    else if (kind == typeid(CoinWalls)) type = ElementType::CoinWall;
    else if (kind == typeid(GoldBar)) type = ElementType::GoldBar;
    return GetSoundName(type, elementEvent);
}
