#pragma once
// The HUD's icons, drawn in code: a coin, a gold bar and the experience star, the pictures of
// the bottom row's buttons, and those of the messages that fly to them.
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace HudIcons {

std::shared_ptr<engine::Texture> Coin();
std::shared_ptr<engine::Texture> GoldBar();
std::shared_ptr<engine::Texture> XpStar();
std::shared_ptr<engine::Texture> Menu();    // three bars
std::shared_ptr<engine::Texture> Prizes();  // a gem, as the prizes are
std::shared_ptr<engine::Texture> Boosts();  // a lightning bolt
std::shared_ptr<engine::Texture> Badge();   // the menu's round red count badge

// The flying messages' pictures. The gem and the puzzle piece are light, so that the colour of
// the object collected tints them; the potion's bottle is its body and, over it, its neck.
std::shared_ptr<engine::Texture> PrizeGem();
std::shared_ptr<engine::Texture> PuzzlePiece();
std::shared_ptr<engine::Texture> PotionBody();  // 40:44
std::shared_ptr<engine::Texture> PotionNeck();

// The same pictures as colours of uv (0..1, v up), for the reward icons' atlas to paint them too.
// A coin of another metal or enamel passes its face colour; the bar is drawn 5:3 across its uv.
// `edge` is half the width of the shapes' soft edge in uv units: half a texel of the picture.
engine::Color CoinAt(float u, float v, engine::Color face = {1.0f, 0.8f, 0.22f, 1}, float edge = 0.006f);
engine::Color GoldBarAt(float u, float v, float edge = 0.006f);
engine::Color XpStarAt(float u, float v, float edge = 0.006f);

}  // namespace HudIcons
