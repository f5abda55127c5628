// Widget kinds: sprites (simple, sliced, filled), labels and their overflow, progress bars, sliders.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/render/Atlas.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"

using namespace engine;

namespace {
// Sums half the absolute cross product of two edges for each group of three vertices, so the
// winding order does not matter. Overlapping triangles are counted twice. For (0,0), (4,0), (4,2)
// it adds |4 * 2 - 4 * 0| / 2 = 4.
float area(const UIGeometry& g) {
    float a = 0;
    const auto& v = g.Vertices();
    // Comparing i + 2 with the size, rather than i with size() - 2, keeps an empty list from
    // wrapping the unsigned size around; empty geometry gives an area of 0.
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vector2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}
}  // namespace

// Gives each test one registered atlas called "Test" with a single sprite, "frame". The expected
// uvs, borders and pixel-perfect sizes in the tests follow from the numbers in SetUp.
class WidgetTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // An opaque white 64 x 64 texture with four bytes per pixel. The sprite takes 32 x 32 of
        // it, so it spans half of each uv axis, and has a border of 8 on all four sides.
        atlas = std::make_shared<Atlas>("Test", std::make_shared<Texture>("test", 64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)));
        atlas->AddSprite("frame", {{0, 0, 32, 32}, {8, 8, 8, 8}});
        Atlas::Register(atlas);
    }
    void TearDown() override {
        // The registry is reached through static calls and is not tied to the fixture object, so
        // it is emptied here to keep this atlas out of the next test.
        Atlas::ClearRegistry();
        UiFixture::TearDown();
    }
    // Finds the atlas by name, so it relies on SetUp having registered "Test". The sprite belongs
    // to the new object under root; callers get a plain pointer and do not delete it.
    UISprite* AddSprite(int w, int h) {
        auto* go = GameObject::Create("sprite", root->transform());
        auto* s = go->AddComponent<UISprite>();
        s->SetAtlas("Test");
        s->SetSpriteName("frame");
        s->SetDimensions(w, h);
        return s;
    }
    std::shared_ptr<Atlas> atlas;
};

TEST_F(WidgetTest, SimpleSpritesUseTheirAtlasRectangleAndPixelPerfectSize) {
    auto* s = AddSprite(100, 50);
    const auto& v = s->Geometry().Vertices();
    // One quad is drawn as two triangles of three vertices each, with v[0] and v[2] at opposite
    // corners.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.0f);
    EXPECT_FLOAT_EQ(v[0].uv.y, 0.5f);  // the top half of the texture, uvs from the bottom
    EXPECT_FLOAT_EQ(v[2].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(v[2].uv.y, 1.0f);
    // Replaces the 100 x 50 set above by the sprite's own pixel size in the atlas.
    s->MakePixelPerfect();
    EXPECT_EQ(s->Width(), 32);
    EXPECT_EQ(s->Height(), 32);
    EXPECT_EQ(s->MainTexture(), atlas->GetTexture());
}

TEST_F(WidgetTest, SlicedSpritesKeepTheirBordersAtPixelSize) {
    auto* s = AddSprite(200, 100);
    s->SetType(UIBasicSprite::Type::Sliced);
    const auto& v = s->Geometry().Vertices();
    // The borders cut the sprite into a 3 x 3 grid: nine quads of six vertices, 54 in all.
    ASSERT_EQ(v.size(), 9u * 6);
    // The bottom-left quad is the 8 x 8 corner.
    Rect corner = Rect::MinMax(v[0].position.x, v[0].position.y, v[2].position.x, v[2].position.y);
    EXPECT_FLOAT_EQ(corner.width, 8.0f);
    EXPECT_FLOAT_EQ(corner.height, 8.0f);
    // The nine quads together must fill the widget: a gap between them would lower the sum below
    // 20000 and an overlap would raise it.
    EXPECT_FLOAT_EQ(area(s->Geometry()), 200.0f * 100.0f);
    // Too small for both borders: they shrink together.
    s->SetDimensions(10, 10);
    const auto& small = s->Geometry().Vertices();
    // The two borders need 8 + 8 = 16 but only 10 is available, so each is scaled by 10 / 16 and
    // ends up 5 wide.
    EXPECT_FLOAT_EQ(small[2].position.x - small[0].position.x, 5.0f);
}

TEST_F(WidgetTest, FilledSpritesCoverTheFilledPart) {
    // One fill setting and the share of the full rectangle that its triangles should cover.
    struct Case {
        UIBasicSprite::FillDirection direction;
        float amount;
        bool invert;
        float expectedShare;
    };
    using D = UIBasicSprite::FillDirection;
    // At these radial amounts the cut falls on an edge or a diagonal of a square quadrant, where
    // the share of the angle equals the share of the area. That does not hold for other amounts:
    // sweeping 30% of a 90 degree corner covers only about a quarter of the square.
    const std::vector<Case> cases = {
        {D::Horizontal, 0.3f, false, 0.3f}, {D::Vertical, 0.7f, true, 0.7f}, {D::Radial90, 0.5f, false, 0.5f},
        {D::Radial180, 0.5f, false, 0.5f},  {D::Radial360, 0.25f, false, 0.25f}, {D::Radial360, 0.125f, true, 0.125f},
        {D::Radial360, 1.0f, false, 1.0f},  {D::Radial360, 0.0f, false, 0.0f},
    };
    auto* s = AddSprite(100, 100);
    s->SetType(UIBasicSprite::Type::Filled);
    for (const auto& c : cases) {
        // The same sprite serves all cases, so each pass sets all three properties and nothing
        // carries over from the case before.
        s->SetFillDirection(c.direction);
        s->SetFillAmount(c.amount);
        s->SetInvert(c.invert);
        // The full sprite is 100 x 100 = 10000, so an amount of 0.7 should give an area near 7000,
        // with 10 square units of tolerance.
        EXPECT_NEAR(area(s->Geometry()) / 10000.0f, c.expectedShare, 1e-3)
            << "direction " << static_cast<int>(c.direction) << " amount " << c.amount;
    }
    // A horizontal fill keeps the left part (the right part when inverted).
    s->SetFillDirection(D::Horizontal);
    s->SetFillAmount(0.25f);
    s->SetInvert(false);
    // Starts far below any real coordinate so that the first vertex replaces it. The sprite spans
    // -50 to 50, and a quarter of its 100 units ends at -50 + 25 = -25.
    float right = -1e9f;
    for (auto& v : s->Geometry().Vertices()) right = std::max(right, v.position.x);
    EXPECT_FLOAT_EQ(right, -25.0f);
}

TEST_F(WidgetTest, AMissingSpriteDrawsNothingAndSaysSoOnce) {
    // Declared before the sprite gets its wrong name, so the warning is caught whenever the lookup
    // happens.
    Log::Capture capture;
    auto* s = AddSprite(10, 10);
    s->SetSpriteName("nope");
    EXPECT_TRUE(s->Geometry().Empty());
    // Changing the size asks for the geometry of a changed widget, which gives the missing name a
    // second chance to be reported. The count below must still be one.
    s->SetWidth(20);
    EXPECT_TRUE(s->Geometry().Empty());
    EXPECT_EQ(capture.Lines(Log::Level::Warning).size(), 1u);
}

TEST_F(WidgetTest, LabelsResizeShrinkOrClampByTheirOverflow) {
    auto* go = GameObject::Create("label", root->transform());
    auto* label = go->AddComponent<UILabel>();
    label->SetFontSize(20);
    label->SetOverflow(UILabel::Overflow::ResizeFreely);
    label->SetText("Collect");
    // The expected size is measured with the same font and size the label uses. Widget dimensions
    // are whole numbers, so the measure is rounded up: a text 71.2 wide needs a label of 72.
    auto font = Font::Get(label->FontName(), 20);
    EXPECT_EQ(label->Width(), static_cast<int>(std::ceil(font->MeasureWidth("Collect"))));
    EXPECT_EQ(label->Height(), static_cast<int>(std::ceil(font->LineHeight())));
    label->SetText("two\nlines");
    EXPECT_EQ(label->Lines().size(), 2u);

    label->SetOverflow(UILabel::Overflow::ShrinkContent);
    label->SetDimensions(60, 30);
    label->SetText("a rather long message for a small box");
    // The message cannot fit 60 x 30 at full size, so the factor drops below 1. The printed size
    // is checked against the box with half a pixel of slack for rounding.
    EXPECT_LT(label->ShrinkFactor(), 1.0f);
    EXPECT_LE(label->PrintedSize().x, 60.5f);
    EXPECT_LE(label->PrintedSize().y, 30.5f);
    EXPECT_EQ(label->Width(), 60);  // shrinking leaves the box alone

    label->SetOverflow(UILabel::Overflow::ClampContent);
    // Clamping keeps the text at full size and drops the lines that do not fit, so the factor from
    // the shrink mode must not linger.
    EXPECT_FLOAT_EQ(label->ShrinkFactor(), 1.0f);
    EXPECT_EQ(label->Lines().size(), 1u);  // one line of 20-pixel text fits in 30
    label->SetMaxLineCount(1);
    // The height may now grow with the text, yet the limit of one line still applies.
    label->SetOverflow(UILabel::Overflow::ResizeHeight);
    EXPECT_EQ(label->Lines().size(), 1u);

    label->SetOverflow(UILabel::Overflow::ShrinkContent);
    label->SetText("");
    // Empty text leaves nothing to draw, and the label then reports no texture either.
    EXPECT_TRUE(label->Geometry().Empty());
    EXPECT_EQ(label->MainTexture(), nullptr);
}

TEST_F(WidgetTest, ShrunkTextDrawsInsideItsRectangle) {
    // A caption wider than its button, on one line or free to wrap: what is drawn stays inside.
    for (int maxLines : {1, 0}) {
        // Names the line limit in a failure message; 1 forces a single line, while 0 sets no limit
        // and lets the text wrap.
        SCOPED_TRACE(maxLines);
        auto* go = GameObject::Create("caption", root->transform());
        auto* label = go->AddComponent<UILabel>();
        label->SetFont("Fonts/OpenSans/OpenSans-Bold");
        label->SetFontSize(30);
        label->SetMaxLineCount(maxLines);
        label->SetOverflow(UILabel::Overflow::ShrinkContent);
        // Whatever the shadow adds to the geometry is measured too, so its offset has to stay
        // within the tolerance below.
        label->SetEffect(UILabel::Effect::Shadow, {0, 0, 0, 0.45f}, {1, -2});
        label->SetDimensions(120, 40);
        label->SetText("NOT ACCEPT");
        EXPECT_LT(label->ShrinkFactor(), 1.0f);
        // The bounds start inside out so that the first vertex sets all four. The 120 x 40 box is
        // centred on the origin, which makes its limits 60 and 20 on either side, plus half a unit
        // of slack.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (auto& v : label->Geometry().Vertices()) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        EXPECT_GE(x0, -60.5f);
        EXPECT_LE(x1, 60.5f);
        EXPECT_GE(y0, -20.5f);
        EXPECT_LE(y1, 20.5f);
    }
}

TEST_F(WidgetTest, LabelTextSitsByAlignmentInsideTheRectangle) {
    auto* go = GameObject::Create("label", root->transform());
    auto* label = go->AddComponent<UILabel>();
    // The box must stay wider than the text; with a label that resizes to its text, the three
    // alignments would look alike.
    label->SetOverflow(UILabel::Overflow::ClampContent);
    label->SetDimensions(300, 40);
    label->SetText("Hi");
    // Reads the geometry anew on each call, so the result reflects the alignment set just before
    // it.
    auto extent = [&] {
        float x0 = 1e9f, x1 = -1e9f;
        for (auto& v : label->Geometry().Vertices()) x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        return std::make_pair(x0, x1);
    };
    label->SetAlignment(UILabel::Alignment::Left);
    // The slack of 3 allows for the blank space a font leaves beside its glyphs.
    EXPECT_NEAR(extent().first, -150, 3);
    label->SetAlignment(UILabel::Alignment::Right);
    EXPECT_NEAR(extent().second, 150, 3);
    label->SetAlignment(UILabel::Alignment::Center);
    // Centred text reaches equally far to both sides, so its left and right ends cancel out, as -9
    // and 9 would.
    EXPECT_NEAR(extent().first + extent().second, 0, 3);
}

TEST_F(WidgetTest, ProgressBarsSnapToStepsAndShowTheValue) {
    auto* go = GameObject::Create("bar", root->transform());
    auto* fill = AddSprite(200, 20);
    fill->transform()->SetParent(go->transform(), false);
    fill->SetType(UIBasicSprite::Type::Filled);
    auto* bar = go->AddComponent<UISlider>();
    bar->foregroundWidget = fill;
    bar->backgroundWidget = fill;
    // Five steps include both ends, which leaves four gaps: 0, 0.25, 0.5, 0.75 and 1.
    bar->numberOfSteps = 5;
    int changes = 0;
    bar->onChange.Add([&] { ++changes; });
    // 0.3 * 4 = 1.2 rounds to step 1, which is 0.25. Both the stored value and the sprite's fill
    // take the snapped number.
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);
    bar->SetValue(0.26f);  // the same step: nothing changes
    EXPECT_EQ(changes, 1);

    // A touch on the slider picks the step under it.
    go->AddComponent<UIBoxCollider>()->size = {200, 20, 0};
    // The bar runs from -100 to 100, so x = 60 lies at 160 / 200 = 0.8. That is 3.2 steps, which
    // rounds to step 3, or 0.75.
    Press({60, 0});  // 80% along
    Release({60, 0});
    EXPECT_FLOAT_EQ(bar->Value(), 0.75f);

    // Without a filled sprite the foreground is cut to the value, from the side the bar fills from.
    auto* plain = AddRect("plain", go, {0, 0}, 100, 10);
    auto* plainBar = go->AddComponent<UIProgressBar>();
    plainBar->foregroundWidget = plain;
    plainBar->SetValue(0.5f);
    EXPECT_EQ(plain->Width(), 50);
    // The left edge stays at -50 while the width drops from 100 to 50, so the centre has to move
    // to -25.
    EXPECT_NEAR(plain->transform()->LocalPosition().x, -25, 1e-3);
}
