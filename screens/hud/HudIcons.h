#pragma once
// The HUD's icons, drawn in code: a coin, a gold bar and the experience star.
#include <memory>

#include "platform/render/Texture.h"

namespace HudIcons {

std::shared_ptr<engine::Texture> Coin();
std::shared_ptr<engine::Texture> GoldBar();
std::shared_ptr<engine::Texture> XpStar();

}  // namespace HudIcons
