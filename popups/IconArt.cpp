/*
 * Paints the reward and feature icons in code into one texture and hands them out as an atlas of
 * named sprites. A picture is a function run for each pixel: it measures the distance to shapes,
 * negative inside, and lays colours over each other in call order. paint() puts the small reward
 * cells in the first rows and the larger feature cells after them, notes a rectangle under each
 * name and lets several threads fill the cells. BuildAtlas does this once and shares the texture
 * among the atlases it returns.
 */
#include "popups/IconArt.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "framework/EnumNames.h"
#include "game_core/features/FeatureType.h"
#include "platform/render/TexturePainter.h"
#include "screens/hud/HudIcons.h"
#include "screens/hud/IconPen.h"

using namespace engine;

namespace {

using namespace IconPen;

constexpr float kPi = 3.14159265f;
// Cell sides in pixels. The sheet is 1024 wide, so a row takes 16 reward cells or 8 feature cells.
constexpr int kRewardCell = 64;
constexpr int kFeatureCell = 128;
// Times kFeatureCell this must not exceed the sheet's 1024 pixels, or the last cells of a row
// would fall outside.
constexpr int kFeatureColumns = 8;

// A prize wheel of radius r around (cx, cy), with a white pointer at its top. It is drawn from the
// outside in, since each disc covers the middle of the one before.
void wheel(Pen& p, float cx, float cy, float r) {
    const Color sectors[] = {{0.95f, 0.3f, 0.3f, 1}, {1.0f, 0.85f, 0.25f, 1}, {0.3f, 0.6f, 0.95f, 1}, {0.35f, 0.85f, 0.4f, 1}};
    // Shifting by pi turns the angle into 0 to 2 pi. At 100 degrees that is 280, and 280 / 45
    // gives sector 6, colour 6 % 4 = 2, blue. The closing % 8 folds the full turn, where the
    // division gives 8, back to sector 0.
    float a = std::atan2(p.y - cy, p.x - cx) + kPi;
    int sector = static_cast<int>(a / (2 * kPi) * 8) % 8;
    // Taking 0.04 off a distance grows the shape by that much, so the ink shows as a rim around
    // the gold disc. The other outlines here work the same way.
    p.fill(circle(p.x, p.y, cx, cy, r) - 0.04f, kInk);
    p.fill(circle(p.x, p.y, cx, cy, r), scaled(kGoldFace, 0.85f));
    p.shaded(circle(p.x, p.y, cx, cy, r * 0.85f), sectors[sector % 4], cy - r, cy + r);
    p.fill(circle(p.x, p.y, cx, cy, r * 0.17f), kGoldFace);
    // The pointer's width follows r but its height stays 0.27: for r = 0.8 the half width is 0.16,
    // with the tip 0.15 inside the wheel's edge.
    p.fill(polygon(p.x, p.y, {{cx - 0.13f * r / 0.65f, cy + r + 0.12f}, {cx, cy + r - 0.15f}, {cx + 0.13f * r / 0.65f, cy + r + 0.12f}}),
         kWhite);
}
// The corner marks: "more often" (an arrow up) and "more" (a plus).
void cornerMark(Pen& p, bool plus) {
    // Lower right, as y grows upwards. The white disc reaches 0.58 + 0.3 = 0.88, which keeps it
    // within the badge's half size of 0.95.
    const float cx = 0.58f, cy = -0.58f;
    p.fill(circle(p.x, p.y, cx, cy, 0.3f), kWhite);
    p.fill(circle(p.x, p.y, cx, cy, 0.25f), Color{0.25f, 0.72f, 0.28f, 1});
    if (plus) {
        // The smaller of two distances is the union of both shapes, so the two bars are filled as
        // one plus.
        p.fill(std::min(box(p.x, p.y, cx, cy, 0.15f, 0.045f, 0.02f), box(p.x, p.y, cx, cy, 0.045f, 0.15f, 0.02f)), kWhite);
    } else {
        p.fill(polygon(p.x, p.y, {{cx - 0.16f, cy + 0.0f}, {cx + 0.16f, cy + 0.0f}, {cx, cy + 0.17f}}), kWhite);
        p.fill(box(p.x, p.y, cx, cy - 0.06f, 0.05f, 0.09f), kWhite);
    }
}

// The card behind a feature's picture: a rounded square in the feature's colour with a light rim.
void badge(Pen& p, Color colour) {
    // A half size of 0.95 leaves a thin margin in the cell. Adding 0.07 to the distance below
    // shrinks the card by that much and leaves the lighter colour as its rim.
    float d = box(p.x, p.y, 0, 0, 0.95f, 0.95f, 0.26f);
    p.fill(d, mix(colour, kWhite, 0.55f));
    // (p.y + 1) / 2 runs from 0 at the bottom to 1 at the top, so the card goes from a darkened to
    // a lightened shade of the colour.
    p.fill(d + 0.07f, mix(scaled(colour, 0.7f), mix(colour, kWhite, 0.2f), (p.y + 1) / 2));
    // A soft light behind the picture.
    p.over(kWhite, 0.18f * Mathf::Clamp01(1 - length(p.x, p.y - 0.15f) / 0.9f));
}

using Fn = std::function<void(Pen&)>;

// One feature's icon: colour tints the card, and draw then paints the picture over it in the same
// coordinates, about -1 to 1 on both axes.
struct FeatureArt {
    FeatureType type;
    Color colour;
    Fn draw;
};

// The feature icons in sheet order. The place in the list decides the cell, while the sprite's
// name comes from the type, so entries can be reordered without changing any lookup by name.
std::vector<FeatureArt> features() {
    // Shared colours are captured by value, because the drawing functions run after this function
    // has returned.
    const Color red{0.95f, 0.35f, 0.3f, 1}, green{0.4f, 0.88f, 0.45f, 1}, blue{0.35f, 0.6f, 0.98f, 1};
    const Color grey{0.7f, 0.72f, 0.78f, 1}, purple{0.72f, 0.42f, 0.95f, 1};
    return {
        {FeatureType::Walls, {0.3f, 0.45f, 0.72f, 1},
         [](Pen& p) {
             // A coin held between two brick walls.
             p.coin(0, -0.2f, 0.32f, kGoldFace);
             for (float cx : {-0.6f, 0.6f}) {
                 float d = box(p.x, p.y, cx, -0.1f, 0.18f, 0.6f, 0.03f);
                 p.inked(d, {0.8f, 0.38f, 0.24f, 1}, -0.7f, 0.5f);
                 // Courses are 0.2 high, counted from the bottom: at y = -0.3 the value is 3.5, so
                 // row 3, halfway up. The fraction left over tells how far up the brick the pixel
                 // lies.
                 int row = static_cast<int>(std::floor((p.y + 1.0f) / 0.2f));
                 float f = (p.y + 1.0f) / 0.2f - static_cast<float>(row);
                 // Upright joints shift from course to course, as in a real wall: odd rows have
                 // theirs at the wall's middle, even rows 0.09 to the right of it.
                 bool joint = std::fabs(p.x - cx - (row % 2 ? 0.0f : 0.09f)) < 0.02f && (row % 2 ? true : p.x > cx);
                 // Mortar goes only on pixels more than 0.01 inside the wall, so it doesn't run
                 // over the outline.
                 if (d < -0.01f && (f < 0.12f || joint)) p.over({0.9f, 0.82f, 0.7f, 1}, 0.9f);
             }
         }},
        {FeatureType::NextInCoin, {0.2f, 0.58f, 0.58f, 1},
         [](Pen& p) {
             // A coin in a circling arrow: coins come back.
             p.coin(0, 0, 0.42f, kGoldFace);
             float a = std::atan2(p.y, p.x);
             // The ring is left open between 0.7 and 1.75 radians, about 40 to 100 degrees, to
             // make room for the arrowhead.
             bool arc = !(a > 0.7f && a < 1.75f);
             // The absolute value turns a disc into a band: radius 0.68 with a half width of 0.07
             // covers 0.61 to 0.75.
             float ring = std::fabs(length(p.x, p.y) - 0.68f) - 0.07f;
             if (arc) p.fill(ring - 0.04f, kInk), p.fill(ring, kWhite);
             // The head sits at the 1.75 end of the gap, near (-0.12, 0.67), and points right
             // across the opening, so the arrow circles clockwise.
             float hx = 0.68f * std::cos(1.75f), hy = 0.68f * std::sin(1.75f);
             float d = polygon(p.x, p.y, {{hx + 0.2f, hy - 0.03f}, {hx + 0.05f, hy + 0.2f}, {hx - 0.08f, hy - 0.22f}});
             p.fill(d - 0.04f, kInk);
             p.fill(d, kWhite);
         }},
        {FeatureType::Silver, {0.42f, 0.38f, 0.62f, 1},
         [](Pen& p) {
             p.coin(0, -0.05f, 0.64f, kSilverFace);
             p.fill(sparkle(p.x, p.y, 0.55f, 0.6f, 0.28f), kWhite);
         }},
        {FeatureType::MegaThrongleCoins, {0.38f, 0.2f, 0.55f, 1},
         [purple](Pen& p) {
             // The mega push coin and a double chevron: push forward.
             p.coin(0, -0.25f, 0.52f, purple);
             for (float cy : {0.42f, 0.66f}) {
                 // Two strokes meet in the middle, 0.22 above their outer ends, so the chevron
                 // points up.
                 float d = std::min(stroke(p.x, p.y, -0.36f, cy - 0.14f, 0, cy + 0.08f, 0.06f),
                                    stroke(p.x, p.y, 0.36f, cy - 0.14f, 0, cy + 0.08f, 0.06f));
                 p.fill(d - 0.04f, kInk);
                 p.fill(d, kWhite);
             }
         }},
        {FeatureType::ShowerCoins, {0.33f, 0.58f, 0.88f, 1},
         [](Pen& p) {
             // A cloud raining coins.
             float cloud = std::min({circle(p.x, p.y, -0.32f, 0.45f, 0.26f), circle(p.x, p.y, 0.04f, 0.56f, 0.33f),
                                     circle(p.x, p.y, 0.38f, 0.42f, 0.25f), box(p.x, p.y, 0.02f, 0.3f, 0.6f, 0.13f, 0.12f)});
             // The puffs and the flat base are joined before inking, so the outline runs around
             // the whole cloud and not between its parts.
             p.inked(cloud, {0.95f, 0.97f, 1.0f, 1}, 0.17f, 0.9f, 0.035f);
             const float coins[][2] = {{-0.45f, -0.2f}, {0.05f, -0.55f}, {0.5f, -0.15f}};
             for (const auto& c : coins) {
                 // The streak starts 0.25 above the coin's centre, just clear of its radius of
                 // 0.2, and runs 0.17 further up.
                 p.over({1, 1, 1, 0.7f}, 0.5f - stroke(p.x, p.y, c[0], c[1] + 0.25f, c[0], c[1] + 0.42f, 0.025f) / p.px);
                 p.coin(c[0], c[1], 0.2f, kGoldFace);
             }
         }},
        {FeatureType::PusherDistance, {0.75f, 0.45f, 0.2f, 1},
         [grey](Pen& p) {
             // The pusher and a long arrow ahead of it.
             p.inked(box(p.x, p.y, 0, -0.62f, 0.62f, 0.15f, 0.04f), grey, -0.77f, -0.47f);
             // The head's base at 0.35 overlaps the shaft, which ends at 0.42, so no seam shows
             // between them.
             float arrow = std::min(box(p.x, p.y, 0, 0.0f, 0.09f, 0.42f),
                                    polygon(p.x, p.y, {{-0.32f, 0.35f}, {0.32f, 0.35f}, {0, 0.8f}}));
             p.fill(arrow - 0.045f, kInk);
             p.shaded(arrow, kWhite, -0.4f, 0.8f);
         }},
        {FeatureType::ExtraCoinsOfSpecialCoins, {0.28f, 0.58f, 0.3f, 1},
         [](Pen& p) {
             // A stack of coins, and more.
             for (int i = 0; i < 4; ++i) {
                 // Drawn from the bottom up, at heights -0.55, -0.35, -0.15 and 0.05, so that each
                 // coin covers the back of the one below. Every second coin is nudged by 0.05 to
                 // make the stack look uneven.
                 float cy = -0.55f + 0.2f * static_cast<float>(i), cx = -0.15f + (i % 2 ? 0.05f : 0.0f);
                 // The coin's edge is a flat band closed by a half-hidden ellipse at the bottom;
                 // the face drawn next covers the band's straight top.
                 float side = std::min(box(p.x, p.y, cx, cy - 0.05f, 0.52f, 0.07f), ellipse(p.x, p.y, cx, cy - 0.12f, 0.52f, 0.15f));
                 p.fill(side - 0.035f, {0.45f, 0.28f, 0.05f, 1});
                 p.fill(side, {0.85f, 0.58f, 0.12f, 1});
                 p.fill(ellipse(p.x, p.y, cx, cy, 0.52f, 0.15f), kGoldFace);
                 p.fill(std::fabs(ellipse(p.x, p.y, cx, cy, 0.38f, 0.1f)) - 0.015f, {0.9f, 0.65f, 0.15f, 1});
             }
             cornerMark(p, true);
         }},
        {FeatureType::ChangeSimpleToSpecialCoin, {0.58f, 0.24f, 0.58f, 1},
         [](Pen& p) {
             // A magic wand turning a coin special.
             p.coin(-0.22f, -0.28f, 0.46f, {0.35f, 0.82f, 0.95f, 1});
             float wand = stroke(p.x, p.y, 0.12f, 0.08f, 0.66f, 0.66f, 0.06f);
             p.fill(wand - 0.035f, kInk);
             // Measures progress along the wand: the sum runs from 0 at the handle to 0.54 + 0.58
             // = 1.12 at the far end, so about the last quarter is painted white.
             bool tip = (p.x - 0.12f) + (p.y - 0.08f) > 0.86f;
             p.fill(wand, tip ? kWhite : Color{0.2f, 0.18f, 0.25f, 1});
             p.fill(sparkle(p.x, p.y, 0.42f, 0.78f, 0.2f), {1, 0.95f, 0.6f, 1});
             p.fill(sparkle(p.x, p.y, 0.8f, 0.35f, 0.16f), {1, 0.95f, 0.6f, 1});
             p.fill(sparkle(p.x, p.y, 0.62f, 0.05f, 0.11f), kWhite);
         }},
        {FeatureType::ExtraXpOfPrize, {0.72f, 0.28f, 0.48f, 1},
         [red](Pen& p) {
             p.gem(-0.12f, -0.05f, 0.75f, red);
             p.xpStar(0.52f, 0.5f, 0.4f);
         }},
        {FeatureType::ExtraXpOfSpecialCoins, {0.2f, 0.42f, 0.68f, 1},
         [green](Pen& p) {
             p.coin(-0.15f, -0.18f, 0.58f, green);
             p.xpStar(0.52f, 0.5f, 0.4f);
         }},
        {FeatureType::ExtraCoinsFromCoinAttack, {0.75f, 0.2f, 0.2f, 1},
         [](Pen& p) {
             // A coin struck by lightning.
             p.coin(0, -0.05f, 0.58f, kGoldFace);
             float d = bolt(p.x, p.y, 0, 0.06f, 1);
             p.fill(d - 0.05f, kInk);
             p.shaded(d, {1.0f, 0.95f, 0.55f, 1}, -0.8f, 0.8f);
             cornerMark(p, true);
         }},
        {FeatureType::ShakeUser, {0.85f, 0.5f, 0.15f, 1},
         [](Pen& p) {
             // The player's device shaking.
             p.inked(box(p.x, p.y, 0, 0, 0.3f, 0.56f, 0.1f), {0.28f, 0.3f, 0.36f, 1}, -0.56f, 0.56f);
             p.shaded(box(p.x, p.y, 0, 0.04f, 0.22f, 0.4f, 0.03f), {0.55f, 0.8f, 0.98f, 1}, -0.36f, 0.44f);
             // Folding x and y by their absolute values makes one test serve both sides: the waves
             // appear within 0.55 radians, about 31 degrees, of the horizontal on the left and on
             // the right.
             float a = std::fabs(std::atan2(p.y, std::fabs(p.x)));
             if (a < 0.55f)
                 for (float r : {0.5f, 0.7f}) {
                     float d = std::fabs(length(p.x, p.y) - r) - 0.045f;
                     p.fill(d - 0.03f, kInk);
                     p.fill(d, kWhite);
                 }
         }},
        {FeatureType::ShakeCoin, {0.55f, 0.34f, 0.2f, 1},
         [](Pen& p) {
             // A gold coin cracking the ground.
             p.coin(0, 0.12f, 0.55f, kGoldFace);
             float crack = std::min({stroke(p.x, p.y, -0.08f, 0.62f, 0.1f, 0.32f, 0.03f),
                                     stroke(p.x, p.y, 0.1f, 0.32f, -0.1f, 0.1f, 0.03f),
                                     stroke(p.x, p.y, -0.1f, 0.1f, 0.08f, -0.2f, 0.03f)});
             p.fill(crack, {0.45f, 0.25f, 0.05f, 1});
             // The ground line rises to a peak at (-0.05, -0.5) between its two flat halves, so it
             // looks broken under the coin.
             float ground = std::min({stroke(p.x, p.y, -0.75f, -0.66f, -0.2f, -0.66f, 0.045f),
                                      stroke(p.x, p.y, 0.2f, -0.66f, 0.75f, -0.66f, 0.045f),
                                      stroke(p.x, p.y, -0.2f, -0.66f, -0.05f, -0.5f, 0.04f),
                                      stroke(p.x, p.y, -0.05f, -0.5f, 0.2f, -0.66f, 0.04f)});
             p.fill(ground, kWhite);
             for (float s : {-1.0f, 1.0f})
                 p.fill(stroke(p.x, p.y, s * 0.78f, 0.0f, s * 0.78f, 0.3f, 0.035f), kWhite);
         }},
        {FeatureType::RegenLimit, {0.33f, 0.52f, 0.78f, 1},
         [](Pen& p) {
             // A piggy bank taking a coin.
             const Color pink{0.98f, 0.62f, 0.72f, 1};
             // Legs and ear come before the body, which then hides where they join it.
             for (float lx : {-0.35f, 0.3f}) p.inked(box(p.x, p.y, lx, -0.6f, 0.1f, 0.14f, 0.04f), scaled(pink, 0.85f), -0.74f, -0.46f);
             p.inked(polygon(p.x, p.y, {{-0.28f, 0.15f}, {0.02f, 0.2f}, {-0.18f, 0.5f}}), scaled(pink, 0.9f), 0.15f, 0.5f);
             p.inked(ellipse(p.x, p.y, -0.02f, -0.17f, 0.64f, 0.45f), pink, -0.62f, 0.28f);
             p.inked(ellipse(p.x, p.y, 0.64f, -0.15f, 0.14f, 0.18f), {0.95f, 0.5f, 0.62f, 1}, -0.33f, 0.03f, 0.03f);
             for (float ny : {-0.2f, -0.1f}) p.fill(circle(p.x, p.y, 0.66f, ny, 0.03f), {0.6f, 0.25f, 0.35f, 1});
             p.fill(circle(p.x, p.y, 0.35f, 0.05f, 0.05f), kInk);
             p.fill(box(p.x, p.y, -0.08f, 0.22f, 0.18f, 0.03f, 0.02f), {0.45f, 0.2f, 0.28f, 1});
             // The coin's lower edge is at 0.6 - 0.24 = 0.36, above the slot at 0.22, so it hovers
             // just before dropping in.
             p.coin(-0.08f, 0.6f, 0.24f, kGoldFace);
         }},
        {FeatureType::SilverCoinFromSimpleCoin, {0.3f, 0.3f, 0.6f, 1},
         [](Pen& p) {
             // A gold coin turning silver.
             p.coin(-0.45f, 0.38f, 0.36f, kGoldFace);
             // The stroke ends inside the arrowhead, and both are outlined as one shape.
             float arrow = std::min(stroke(p.x, p.y, -0.22f, 0.08f, 0.0f, -0.12f, 0.07f),
                                    polygon(p.x, p.y, {{-0.1f, -0.18f}, {0.12f, 0.06f}, {0.2f, -0.28f}}));
             p.fill(arrow - 0.04f, kInk);
             p.fill(arrow, kWhite);
             p.coin(0.4f, -0.4f, 0.44f, kSilverFace);
         }},
        {FeatureType::SecretBoxMoreOften, {0.45f, 0.25f, 0.6f, 1},
         [](Pen& p) {
             // The secret box: purple paper, a gold ribbon and a question mark.
             const Color paper{0.6f, 0.32f, 0.8f, 1}, ribbon{1.0f, 0.8f, 0.25f, 1};
             p.inked(box(p.x, p.y, -0.08f, -0.2f, 0.52f, 0.45f, 0.04f), paper, -0.65f, 0.25f);
             p.inked(box(p.x, p.y, -0.08f, 0.3f, 0.6f, 0.1f, 0.03f), mix(paper, kWhite, 0.15f), 0.2f, 0.4f);
             p.fill(box(p.x, p.y, -0.08f, -0.1f, 0.08f, 0.5f), ribbon);
             for (float s : {-1.0f, 1.0f}) p.inked(ellipse(p.x, p.y, -0.08f + s * 0.17f, 0.52f, 0.17f, 0.1f), ribbon, 0.42f, 0.62f, 0.03f);
             // The question mark on the left panel.
             float qx = -0.36f, qy = -0.08f;
             float a = std::atan2(p.y - qy, p.x - qx);
             // The arc is dropped between -2.8 and -1.6 radians, its lower left, which opens the
             // hook. There a distance of 1 stands for well outside, so the union below isn't
             // affected. The stem starts at the arc's lowest point, where the hook ends.
             float hook = (a > -1.6f || a < -2.8f) ? std::fabs(circle(p.x, p.y, qx, qy, 0.12f)) - 0.04f : 1.0f;
             float q = std::min({hook, stroke(p.x, p.y, qx, qy - 0.12f, qx, qy - 0.2f, 0.04f),
                                 circle(p.x, p.y, qx, qy - 0.32f, 0.045f)});
             p.fill(q, kWhite);
             cornerMark(p, false);
         }},
        {FeatureType::PuzzleMoreOften, {0.25f, 0.45f, 0.75f, 1},
         [](Pen& p) {
             // A puzzle piece: knobs up and right, a socket on the left.
             float piece = std::min({box(p.x, p.y, -0.12f, -0.05f, 0.4f, 0.4f, 0.04f), circle(p.x, p.y, -0.12f, 0.45f, 0.15f),
                                     circle(p.x, p.y, 0.38f, -0.05f, 0.15f)});
             // The larger of a shape and a negated one cuts the second out of the first. The
             // circle is centred on the left edge, -0.12 - 0.4 = -0.52, so half of it bites into
             // the piece.
             piece = std::max(piece, -circle(p.x, p.y, -0.52f, -0.05f, 0.13f));
             p.inked(piece, {0.98f, 0.62f, 0.22f, 1}, -0.45f, 0.6f);
             cornerMark(p, false);
         }},
        {FeatureType::GoldBarMoreOften, {0.2f, 0.45f, 0.35f, 1},
         [](Pen& p) {
             p.bar(-0.1f, -0.3f, 0.62f);
             p.bar(-0.1f, 0.3f, 0.5f);
             cornerMark(p, false);
         }},
        {FeatureType::SpecialCoinMoreOften, {0.15f, 0.4f, 0.45f, 1},
         [red, green, blue](Pen& p) {
             p.coin(-0.38f, 0.28f, 0.34f, red);
             p.coin(0.36f, 0.32f, 0.34f, green);
             // Drawn last to lie in front of the other two, which it overlaps.
             p.coin(-0.05f, -0.2f, 0.4f, blue);
             cornerMark(p, false);
         }},
        {FeatureType::CoinGiftMoreOften, {0.7f, 0.25f, 0.45f, 1},
         [](Pen& p) {
             // The gift coin with its bow.
             p.coin(0, -0.15f, 0.52f, {0.95f, 0.45f, 0.75f, 1});
             const Color bow{0.9f, 0.15f, 0.25f, 1};
             for (float s : {-1.0f, 1.0f})
                 p.inked(ellipse(p.x, p.y, s * 0.22f, 0.5f, 0.22f, 0.13f), bow, 0.37f, 0.63f, 0.035f);
             // The knot comes last, to hide the point at x = 0 where the two loops touch.
             p.inked(circle(p.x, p.y, 0, 0.47f, 0.09f), bow, 0.38f, 0.56f, 0.03f);
             cornerMark(p, false);
         }},
        {FeatureType::CoinDropInterval, {0.2f, 0.5f, 0.6f, 1},
         [](Pen& p) {
             // A stopwatch with speed lines: quicker slots.
             p.inked(box(p.x, p.y, 0.1f, 0.65f, 0.1f, 0.08f, 0.02f), {0.8f, 0.2f, 0.2f, 1}, 0.57f, 0.73f, 0.03f);
             p.inked(circle(p.x, p.y, 0.1f, -0.08f, 0.6f), {0.97f, 0.97f, 0.95f, 1}, -0.68f, 0.52f);
             // Starts at 1, outside any tick, and is lowered to the nearest of the twelve.
             float ticks = 1;
             for (int i = 0; i < 12; ++i) {
                 // One tick every 30 degrees, from radius 0.44 to 0.52, which stays inside the
                 // face's 0.6.
                 float a = static_cast<float>(i) * kPi / 6;
                 ticks = std::min(ticks, stroke(p.x, p.y, 0.1f + 0.44f * std::cos(a), -0.08f + 0.44f * std::sin(a),
                                                0.1f + 0.52f * std::cos(a), -0.08f + 0.52f * std::sin(a), 0.02f));
             }
             p.fill(ticks, kInk);
             p.fill(std::min(stroke(p.x, p.y, 0.1f, -0.08f, 0.1f, 0.3f, 0.04f), stroke(p.x, p.y, 0.1f, -0.08f, 0.36f, -0.2f, 0.04f)),
                    {0.8f, 0.2f, 0.2f, 1});
             // The upper and lower lines end at -0.68 + 0.25 * 0.3 = -0.605 and the middle one at
             // -0.68, so their ends follow the watch's round side.
             for (float ly : {0.25f, 0.0f, -0.25f})
                 p.fill(stroke(p.x, p.y, -0.9f, ly, -0.68f + std::fabs(ly) * 0.3f, ly, 0.035f), kWhite);
         }},
        {FeatureType::PrizesMoreOften, {0.6f, 0.4f, 0.15f, 1},
         [](Pen& p) {
             // A trophy cup.
             const Color cup{1.0f, 0.78f, 0.2f, 1};
             for (float s : {-1.0f, 1.0f}) {
                 // A ring whose inner part is covered by the bowl drawn afterwards, which leaves a
                 // handle on each side.
                 float handle = std::fabs(circle(p.x, p.y, s * 0.42f, 0.35f, 0.17f)) - 0.05f;
                 p.fill(handle - 0.035f, kInk);
                 p.fill(handle, scaled(cup, 0.85f));
             }
             // The larger of the two distances keeps only what lies in both: the disc would reach
             // 0.8, and the cut at 0.65 gives the cup its flat top.
             float bowl = std::max(circle(p.x, p.y, 0, 0.35f, 0.45f), p.y - 0.65f);
             bowl = std::min(bowl, box(p.x, p.y, 0, 0.65f, 0.45f, 0.02f));
             // Bowl, stem and foot are merged first so that a single outline runs around the whole
             // trophy.
             p.inked(std::min({bowl, box(p.x, p.y, 0, -0.22f, 0.08f, 0.2f), box(p.x, p.y, 0, -0.5f, 0.32f, 0.09f, 0.03f)}), cup,
                     -0.6f, 0.7f);
             p.fill(sparkle(p.x, p.y, -0.15f, 0.42f, 0.16f), kWhite);
             cornerMark(p, false);
         }},
        {FeatureType::BonusWheelCoinMoreOften, {0.2f, 0.25f, 0.55f, 1},
         [](Pen& p) {
             wheel(p, 0, -0.02f, 0.66f);
             cornerMark(p, false);
         }},
    };
}

// A reward row's picture at uv.
using RewardFn = std::function<Color(float u, float v)>;

// A coin in the given enamel as a function of uv. 0.5 / kRewardCell is half a pixel in uv, 1/128
// for a 64-pixel cell.
RewardFn coinOf(Color face) {
    return [face](float u, float v) { return HudIcons::CoinAt(u, v, face, 0.5f / kRewardCell); };
}
// Turns a pen drawing into the uv form that the coins, bars and stars already have, so one table
// can hold both kinds.
RewardFn penOf(std::function<void(Pen&)> draw) { return Drawn(kRewardCell, std::move(draw)); }

}  // namespace

namespace IconArt {

namespace {
// The finished sheet, with each sprite's name and its rectangle in pixels.
struct Painted {
    std::shared_ptr<Texture> texture;
    std::vector<std::pair<std::string, Rect>> cells;
};

// Lays out the sheet, paints it and returns only when it is complete. Sizes follow from the two
// lists, so a new entry needs no other change here.
Painted paint() {
    struct Reward {
        const char* name;
        RewardFn at;
    };
    auto gem = [](Color k) { return penOf([k](Pen& p) { p.gem(0, 0.1f, 0.95f, k); }); };
    // The coin, bar and star are the HUD's; booster coins are coins in their own enamel.
    const RewardFn bar = [](float u, float v) {
        // Squeezes the bar into the middle 60% of the cell's height: v = 0.35 reads the picture at
        // 0.25, and anything below 0.2 or above 0.8 stays transparent.
        float bv = (v - 0.2f) / 0.6f;
        return bv < 0 || bv > 1 ? Color{0, 0, 0, 0} : HudIcons::GoldBarAt(u, bv, 0.5f / kRewardCell);
    };
    // Names are the lookup keys in the atlas, so several may share a picture, as "coin" and
    // "Simple" do. New rows can go anywhere, since positions are worked out from the index.
    const std::vector<Reward> rewards = {
        {"coin", coinOf(kGoldFace)},
        {"goldbar", bar},
        {"XP", [](float u, float v) { return HudIcons::XpStarAt(u, v, 0.5f / kRewardCell); }},
        {"prize-icon", gem({0.9f, 0.35f, 0.85f, 1})},
        {"Blue", gem({0.3f, 0.5f, 1.0f, 1})},
        {"Green", gem({0.3f, 0.85f, 0.35f, 1})},
        {"Purple", gem({0.68f, 0.35f, 0.95f, 1})},
        {"Red", gem({0.95f, 0.28f, 0.25f, 1})},
        {"Walls", coinOf({0.9f, 0.3f, 0.32f, 1})},
        {"Shower", coinOf({0.35f, 0.9f, 0.5f, 1})},
        {"Silver", coinOf(kSilverFace)},
        {"SilverMega", coinOf({0.75f, 0.78f, 0.9f, 1})},
        {"GoldMegaThrongle", coinOf({0.88f, 0.58f, 0.32f, 1})},
        {"MegaThrongle", coinOf({0.72f, 0.38f, 0.92f, 1})},
        {"MegaCoin", coinOf({0.98f, 0.5f, 0.18f, 1})},
        {"Bar", bar},
        {"Mega", coinOf({1.0f, 0.72f, 0.12f, 1})},
        {"Free", coinOf({0.5f, 0.92f, 0.5f, 1})},
        {"GoldShower", coinOf({0.88f, 0.58f, 0.32f, 1})},
        {"Simple", coinOf(kGoldFace)},
        {"Gift", coinOf({0.95f, 0.45f, 0.75f, 1})},
        {"BonusWheel", coinOf({0.3f, 0.85f, 0.85f, 1})},
        {"spin", penOf([](Pen& p) { wheel(p, 0, -0.06f, 0.8f); })},
    };
    const std::vector<FeatureArt> art = features();
    // Rounded up to whole rows: 23 rewards need 1472 pixels of width, so (1472 + 1023) / 1024
    // gives 2 rows.
    const int rewardRows = (static_cast<int>(rewards.size()) * kRewardCell + 1023) / 1024;
    const int perRow = 1024 / kRewardCell;
    const int featureRows = (static_cast<int>(art.size()) + kFeatureColumns - 1) / kFeatureColumns;
    constexpr int width = 1024;
    // With 2 reward rows and 3 feature rows this is 2 * 64 + 3 * 128 = 512.
    const int height = rewardRows * kRewardCell + featureRows * kFeatureCell;
    // Four bytes per pixel, starting fully transparent. The jobs hold a reference to this buffer,
    // so it must not be resized or moved until every thread has finished.
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4, 0);
    std::vector<std::pair<std::string, Rect>> cells;
    std::vector<std::function<void()>> jobs;  // one per cell, each writing its own pixels
    for (size_t i = 0; i < rewards.size(); ++i) {
        // Entry 17 lands in column 17 % 16 = 1 of row 1, at pixel (64, 64).
        int x0 = static_cast<int>(i) % perRow * kRewardCell, y0 = static_cast<int>(i) / perRow * kRewardCell;
        jobs.emplace_back([&px, x0, y0, at = rewards[i].at] {
            TexturePainter::PaintCell(px, width, x0, y0, kRewardCell, kRewardCell, at);
        });
        cells.emplace_back(rewards[i].name, Rect{static_cast<float>(x0), static_cast<float>(y0), kRewardCell, kRewardCell});
    }
    for (size_t i = 0; i < art.size(); ++i) {
        int x0 = static_cast<int>(i) % kFeatureColumns * kFeatureCell;
        // Feature rows begin below the reward rows: entry 10 is column 2 of feature row 1, at x
        // 256 and y 128 + 128 = 256.
        int y0 = rewardRows * kRewardCell + static_cast<int>(i) / kFeatureColumns * kFeatureCell;
        // The job owns a copy of the feature, and the inner drawing function refers to that copy,
        // which lives as long as the job does.
        jobs.emplace_back([&px, x0, y0, feature = art[i]] {
            TexturePainter::PaintCell(px, width, x0, y0, kFeatureCell, kFeatureCell, Drawn(kFeatureCell, [&feature](Pen& p) {
                                          badge(p, feature.colour);
                                          feature.draw(p);
                                      }));
        });
        cells.emplace_back("feature-" + std::string(EnumText::Of(art[i].type)),
                           Rect{static_cast<float>(x0), static_cast<float>(y0), kFeatureCell, kFeatureCell});
    }
    // A few threads share the cells, so that the first popup doesn't wait for the whole picture.
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic step hands each index to one thread only. A thread that draws an index past
        // the end stops, so quick cells and slow ones even out between the threads.
        for (size_t j; (j = next++) < jobs.size();) jobs[j]();
    };
    std::vector<std::thread> helpers;
    // hardware_concurrency() may return 0 when the count is unknown; the clamp makes that 1, which
    // starts no helper. With 8 cores it gives 6: five helpers and the calling thread.
    for (unsigned t = 1; t < std::clamp(std::thread::hardware_concurrency(), 1u, 6u); ++t) helpers.emplace_back(work);
    work();
    // All helpers must be done before the pixels are moved into the texture, as they write to px
    // and read jobs by reference.
    for (auto& h : helpers) h.join();
    return {std::make_shared<Texture>("icons", width, height, std::move(px)), std::move(cells)};
}
}  // namespace

std::shared_ptr<Atlas> BuildAtlas(const std::string& name) {
    // A function-local static is initialised once, even when several threads arrive together. The
    // first call therefore waits for the painting, and later ones go straight on.
    static const Painted painted = paint();
    // Only the atlas object and its name are new on each call; the texture is shared through its
    // pointer.
    auto atlas = std::make_shared<Atlas>(name, painted.texture);
    for (const auto& [sprite, rect] : painted.cells) atlas->AddSprite(sprite, {rect, {}});
    return atlas;
}

}  // namespace IconArt
