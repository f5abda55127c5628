/*
 * Relayout breaks the text into lines_ and settles scale_ and printedSize_ by the overflow mode;
 * OnFill later turns these into quads. Lines are broken with the font at its nominal size, while
 * drawing uses a font rasterised at the on-screen size, and a units-per-pixel factor brings its
 * glyphs back to label units. The setters for alignment and effect only mark the widget as
 * changed, the others lay out again. OnUpdate watches the pixel ratio and the glyph texture, and
 * marks the widget as changed when either differs.
 */
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/ui/UIRoot.h"

namespace engine {

namespace {
// Bytes of the UTF-8 sequence starting with `lead` (1 for stray bytes, so text always advances).
size_t sequenceLength(unsigned char lead) {
    // Tested from the top: 0xE2 gives 3, a continuation byte such as 0x82 gives 1, as do 0xF8 and
    // above.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Empty pieces are kept, so two separators in a row leave a blank line, and an empty string gives
// one empty piece.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return out;
}
}  // namespace

void UILabel::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    Relayout();
}

void UILabel::SetFont(const std::string& name) {
    if (name == fontName_) return;
    fontName_ = name;
    Relayout();
}

void UILabel::SetFontSize(int size) {
    size = std::max(size, 1);
    if (size == fontSize_) return;
    fontSize_ = size;
    Relayout();
}

void UILabel::SetAlignment(Alignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    MarkAsChanged();
}

void UILabel::SetOverflow(Overflow o) {
    if (o == overflow_) return;
    overflow_ = o;
    Relayout();
}

void UILabel::SetMaxLineCount(int n) {
    n = std::max(n, 0);
    if (n == maxLineCount_) return;
    maxLineCount_ = n;
    Relayout();
}

void UILabel::SetSpacingY(int s) {
    if (s == spacingY_) return;
    spacingY_ = s;
    Relayout();
}

void UILabel::SetEffect(Effect e, Color color, Vector2 distance) {
    effect_ = e;
    effectColor_ = color;
    effectDistance_ = distance;
    MarkAsChanged();
}

void UILabel::OnDimensionsChanged() {
    // Relayout sets resizing_ around its own SetDimensions, so that its resize doesn't start
    // another layout.
    if (!resizing_) Relayout();
}

// Greedy wrapping: words join the line while it still fits. A paragraph that fits is kept as it
// is, while one that must be broken loses its leading spaces.
std::vector<std::string> UILabel::Wrap(const Font& font, float maxWidth) const {
    std::vector<std::string> lines;
    for (const std::string& paragraph : split(text_, '\n')) {
        if (maxWidth >= 1e29f || font.MeasureWidth(paragraph) <= maxWidth) {
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        for (const std::string& word : split(paragraph, ' ')) {
            std::string candidate = line.empty() ? word : line + " " + word;
            if (font.MeasureWidth(candidate) <= maxWidth) {
                line = candidate;
                continue;
            }
            if (!line.empty()) lines.push_back(line);
            line.clear();
            // A word wider than the line is cut between characters.
            std::string rest = word;
            while (!rest.empty() && font.MeasureWidth(rest) > maxWidth) {
                size_t cut = 0;
                // `next` is the end of the prefix tried, on a character boundary; at the full
                // length it steps one past the end to stop the loop.
                for (size_t next = sequenceLength(static_cast<unsigned char>(rest[0])); next <= rest.size();
                     next += next < rest.size() ? sequenceLength(static_cast<unsigned char>(rest[next])) : 1) {
                    if (font.MeasureWidth(rest.substr(0, next)) > maxWidth) break;
                    cut = next;
                }
                // If not even one character fits, one is cut off anyway; otherwise `rest` would
                // never shrink.
                if (cut == 0) cut = std::min(rest.size(), sequenceLength(static_cast<unsigned char>(rest[0])));
                lines.push_back(rest.substr(0, cut));
                rest = rest.substr(cut);
            }
            line = rest;
        }
        lines.push_back(line);
    }
    return lines;
}

void UILabel::Relayout() {
    MarkAsChanged();
    auto font = Font::Get(fontName_, fontSize_);
    const float lineH = font->LineHeight() + spacingY_;
    const size_t maxLines = maxLineCount_ > 0 ? static_cast<size_t>(maxLineCount_) : SIZE_MAX;
    const float inf = 1e30f;
    // Spacing counts only between lines: 3 lines of height 20 with spacing 4 take 3 * 24 - 4 = 68.
    auto blockHeight = [&](size_t n) { return n == 0 ? 0.0f : n * lineH - spacingY_; };
    auto widest = [&](const std::vector<std::string>& ls) {
        float w = 0;
        for (auto& l : ls) w = std::max(w, font->MeasureWidth(l));
        return w;
    };
    // What is drawn of a line: glyphs may reach past their advances, and a shadow or an outline
    // adds its offset. Text is centred on its advance width, so the larger overhang counts twice.
    const float effectX = effect_ == Effect::Shadow ? std::fabs(effectDistance_.x)
                          : effect_ == Effect::Outline ? std::fabs(effectDistance_.x) : 0.0f;
    // Measured with the font the text is drawn with at that scale (its glyphs are rasterised at
    // the on-screen size, where hinting makes them a little wider than the scaled base font), in
    // the label's units at scale 1.
    auto inkWidest = [&](const std::vector<std::string>& ls, float scale) {
        float units = fontSize_ * scale;
        int pixels = std::max(1, Mathf::RoundToInt(units * renderRatio_));
        auto drawn = Font::Get(fontName_, pixels);
        // Size 20 at scale 0.5 and ratio 1.5 is 10 units on 15 pixels; k is 10 / 15 / 0.5 = 1.33,
        // and callers multiply the width by the scale again.
        float k = units / pixels / scale;
        float w = 0;
        for (auto& l : ls) {
            float advance = drawn->MeasureWidth(l), left = 0, right = advance;
            for (const GlyphQuad& q : drawn->LayoutLine(l)) {
                left = std::min(left, q.position.x);
                right = std::max(right, q.position.x + q.position.width);
            }
            // With advance 100 and glyphs from -1 to 104 the ink is 100 + 2 * 4 = 108. The effect
            // offset is drawn unscaled, so it is divided by the scale to cancel the callers'
            // multiplication.
            w = std::max(w, (advance + 2 * std::max(-left, right - advance)) * k + 2 * effectX / scale);
        }
        return w;
    };
    scale_ = 1;
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    switch (overflow_) {
        case Overflow::ResizeFreely:
            lines_ = Wrap(*font, inf);
            if (lines_.size() > maxLines) lines_.resize(maxLines);
            break;
        case Overflow::ResizeHeight:
            lines_ = Wrap(*font, maxLines == 1 ? inf : w);
            if (lines_.size() > maxLines) lines_.resize(maxLines);
            break;
        case Overflow::ClampContent: {
            lines_ = Wrap(*font, w);
            // The last line needs no spacing below it: with line height 20 and spacing 4, a height
            // of 68 gives (68 + 4 + 0.01) / 24, so 3 lines; the 0.01 absorbs rounding.
            size_t fit = lineH > 0 ? static_cast<size_t>(std::floor((h + spacingY_ + 0.01f) / lineH)) : 0;
            lines_.resize(std::min({lines_.size(), maxLines, fit}));
            break;
        }
        case Overflow::ShrinkContent:
            if (maxLines == 1) {
                lines_ = Wrap(*font, inf);
                lines_.resize(std::min<size_t>(lines_.size(), 1));
                float tw = inkWidest(lines_, 1.0f);
                scale_ = std::min({1.0f, tw > 0 ? w / tw : 1.0f, lineH > 0 ? h / lineH : 1.0f});
                // Glyph widths don't shrink exactly with the scale because pixel sizes are whole,
                // so the estimate is lowered in 3% steps until the ink fits or a limit is reached.
                for (int i = 0; i < 40 && scale_ > 0.05f && inkWidest(lines_, scale_) * scale_ > w + 0.01f; ++i)
                    scale_ *= 0.97f;
            } else {
                for (;;) {
                    // A smaller scale also widens the wrapping limit: 200 units at scale 0.5 hold
                    // 400 units of text, so the text may need fewer lines. From 1 the loop ends
                    // after at most 59 steps, below 0.05.
                    lines_ = Wrap(*font, w / scale_);
                    if ((lines_.size() <= maxLines && blockHeight(lines_.size()) * scale_ <= h + 0.01f &&
                         inkWidest(lines_, scale_) * scale_ <= w + 0.01f) ||
                        scale_ < 0.05f)
                        break;
                    scale_ *= 0.95f;
                }
                if (lines_.size() > maxLines) lines_.resize(maxLines);
            }
            scale_ = std::max(scale_, 0.01f);
            break;
    }
    // Wrap gives one empty line for empty text; dropping it makes the printed height 0 and lets
    // MainTexture return null.
    if (text_.empty()) lines_.clear();
    printedSize_ = {widest(lines_) * scale_, blockHeight(lines_.size()) * scale_};
    if (overflow_ == Overflow::ResizeFreely || overflow_ == Overflow::ResizeHeight) {
        resizing_ = true;
        int nw = overflow_ == Overflow::ResizeFreely ? static_cast<int>(std::ceil(printedSize_.x)) : width_;
        SetDimensions(nw, static_cast<int>(std::ceil(printedSize_.y)));
        resizing_ = false;
    }
}

// The first layout gives the label the natural size of its text; the second applies its own
// overflow mode, starting from that size.
void UILabel::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    auto keep = overflow_;
    overflow_ = Overflow::ResizeFreely;
    Relayout();
    overflow_ = keep;
    Relayout();
}

float UILabel::PixelRatio() const {
    UIRoot* root = UIRoot::Find(transform());
    float adj = root ? root->PixelSizeAdjustment() : 1.0f;
    return adj > 0 ? 1.0f / adj : 1.0f;
}

std::shared_ptr<Font> UILabel::RenderFont(float& unitsPerPixel) const {
    // Glyphs are rasterised at the size they take on screen, so text stays sharp at any window size.
    float units = fontSize_ * scale_;
    int pixels = std::max(1, Mathf::RoundToInt(units * renderRatio_));
    unitsPerPixel = units / pixels;
    if (!renderFont_ || renderFont_->PixelSize() != pixels) renderFont_ = Font::Get(fontName_, pixels);
    return renderFont_;
}

std::shared_ptr<Texture> UILabel::MainTexture() const {
    float k;
    return lines_.empty() ? nullptr : RenderFont(k)->GlyphTexture();
}

void UILabel::OnUpdate() {
    float ratio = PixelRatio();
    if (ratio != renderRatio_) {
        renderRatio_ = ratio;
        MarkAsChanged();
    }
    // A new texture generation since the last fill means the stored uvs may be out of date.
    if (renderFont_ && renderFont_->TextureGeneration() != renderGeneration_) MarkAsChanged();
}

void UILabel::OnFill(UIGeometry& g) {
    // New glyphs may enlarge the glyph texture while laying out; the uvs are then laid out again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A second attempt must not add to the quads of the first.
        g.Clear();
        float k = 1;
        auto font = RenderFont(k);
        unsigned before = font->TextureGeneration();
        FillLines(g, *font, k);
        renderGeneration_ = font->TextureGeneration();
        if (renderGeneration_ == before) break;
    }
}

void UILabel::FillLines(UIGeometry& g, Font& font, float k) {
    if (lines_.empty()) return;
    // Line distance comes from the base font, as in Relayout, so that the lines match the printed
    // height; only glyphs and ascent use the drawing font.
    auto base = Font::Get(fontName_, fontSize_);
    const float lineUnits = (base->LineHeight() + spacingY_) * scale_;
    const Rect r = LocalRect();
    const Vector2 po = PivotOffset();
    Alignment align = alignment_;
    if (align == Alignment::Automatic) align = po.x < 0.25f ? Alignment::Left : po.x > 0.75f ? Alignment::Right : Alignment::Center;
    // The text block sits at the top, middle or bottom of the rectangle as the pivot does.
    float top = r.yMax() - (r.height - printedSize_.y) * (1.0f - po.y);

    struct Pass {
        Vector2 offset;
        Color color;
    };
    std::vector<Pass> passes;
    // Fading the label fades its shadow or outline too: 0.5 * 0.5 gives 0.25.
    Color shade{effectColor_.r, effectColor_.g, effectColor_.b, effectColor_.a * color_.a};
    Vector2 d = effectDistance_;
    if (effect_ == Effect::Shadow) passes.push_back({{d.x, -d.y}, shade});
    if (effect_ == Effect::Outline)
        for (Vector2 o : {Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{d.x, d.y}, Vector2{-d.x, -d.y}}) passes.push_back({o, shade});
    passes.push_back({{0, 0}, color_});

    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string& line = lines_[i];
        float width = font.MeasureWidth(line) * k;
        float x = align == Alignment::Left ? r.x : align == Alignment::Right ? r.xMax() - width : r.x + (r.width - width) * 0.5f;
        // y grows upwards: each line goes down by lineUnits, and the baseline lies one ascent
        // below the line's top.
        float baseline = top - i * lineUnits - font.Ascent() * k;
        auto quads = font.LayoutLine(line);
        // Passes are the outer loop and the text is the last of them, so within a line no glyph's
        // shadow covers its neighbour's text.
        for (const Pass& p : passes)
            for (const GlyphQuad& q : quads) {
                Rect pos{x + q.position.x * k + p.offset.x, baseline + q.position.y * k + p.offset.y, q.position.width * k,
                         q.position.height * k};
                g.AddQuad(pos, q.uv, p.color);
            }
    }
}

}  // namespace engine
