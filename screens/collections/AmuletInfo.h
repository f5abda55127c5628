#pragma once
// The three amulet kinds: the sprite and the name, which is also the key of the count in the
// player's record.
#include <string>
#include <vector>

class AmuletInfo {
public:
    std::string Sprite;
    std::string Name;

    static const AmuletInfo& AmuletOfPower();
    static const AmuletInfo& AmuletOfLight();
    static const AmuletInfo& AmuletOfWisdom();
    static const std::vector<AmuletInfo>& All();
};
