#include "game_core/Const.h"

std::string Const::GetSoundName(ElementType type, ElementEvent elementEvent) {
    std::string name(EnumText::Of(type));
    name += '_';
    name += EnumText::Of(elementEvent);
    return name;
}
