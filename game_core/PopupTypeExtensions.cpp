/*
 * Returns a popup type's EnumText name as a string of its own.
 */
#include "game_core/PopupTypeExtensions.h"

std::string PopupTypeExtensions::AsString(Tollgrove::Enums::PopupType state) { return std::string(EnumText::Of(state)); }
