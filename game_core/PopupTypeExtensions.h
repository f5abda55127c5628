#pragma once
// The member name of a popup kind: the name of its template in the pool "Popups".
#include <string>

#include "popups/PopupType.h"

class PopupTypeExtensions {
public:
    // Throws std::out_of_range for a value outside the enumeration.
    static std::string AsString(Tollgrove::Enums::PopupType state);
};
