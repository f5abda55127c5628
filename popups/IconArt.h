#pragma once
// The reward icons' atlas, drawn in code: the reward rows' coins, bars, XP star, prizes and
// boosters, and a picture for every feature the player can unlock ("feature-" + its type name).
#include <memory>
#include <string>

#include "platform/render/Atlas.h"

namespace IconArt {

// An atlas of that name over the one picture of all the icons (painted on first use): the popups'
// reward icons and the collection's feature icons are the same pictures.
std::shared_ptr<engine::Atlas> BuildAtlas(const std::string& name);

}  // namespace IconArt
