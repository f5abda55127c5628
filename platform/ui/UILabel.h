#pragma once
// A widget showing text in a font at a size, aligned within its rectangle. What happens when the
// text doesn't fit is its overflow: shrink the text, clamp it (drop what doesn't fit), or resize
// the widget to the text (both ways, or the height only). Lines wrap at spaces and at '\n'.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/ui/UIWidget.h"

namespace engine {

class UILabel : public UIWidget {
public:
    enum class Alignment { Automatic, Left, Center, Right };  // Automatic follows the pivot
    enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
    enum class Effect { None, Shadow, Outline };

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    // A name content uses ("Fonts/OpenSans/OpenSans-Bold" ...); see Font::Get.
    const std::string& FontName() const { return fontName_; }
    void SetFont(const std::string& name);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment a);
    Overflow GetOverflow() const { return overflow_; }
    void SetOverflow(Overflow o);
    // 0: as many lines as fit; 1: one line, no wrapping.
    int MaxLineCount() const { return maxLineCount_; }
    void SetMaxLineCount(int n);
    int SpacingY() const { return spacingY_; }
    void SetSpacingY(int s);
    Effect GetEffect() const { return effect_; }
    void SetEffect(Effect e, Color color = Color::black(), Vector2 distance = {1, 1});

    // The lines as laid out, their size in UI units, and the shrink factor applied (1 when none).
    const std::vector<std::string>& Lines() const { return lines_; }
    Vector2 PrintedSize() const { return printedSize_; }
    float ShrinkFactor() const { return scale_; }

    // Resizes the rectangle to the text.
    void MakePixelPerfect() override;
    std::shared_ptr<Texture> MainTexture() const override;
    void OnUpdate() override;

protected:
    void OnFill(UIGeometry& g) override;
    void OnDimensionsChanged() override;

private:
    void Relayout();
    void FillLines(UIGeometry& g, Font& font, float unitsPerPixel);
    std::vector<std::string> Wrap(const Font& font, float maxWidth) const;
    std::shared_ptr<Font> RenderFont(float& unitsPerPixel) const;
    float PixelRatio() const;

    std::string text_;
    std::string fontName_ = "Fonts/OpenSans/OpenSans-Regular";
    int fontSize_ = 16;
    Alignment alignment_ = Alignment::Automatic;
    Overflow overflow_ = Overflow::ShrinkContent;
    int maxLineCount_ = 0;
    int spacingY_ = 0;
    Effect effect_ = Effect::None;
    Color effectColor_ = Color::black();
    Vector2 effectDistance_{1, 1};

    std::vector<std::string> lines_;
    Vector2 printedSize_{};
    float scale_ = 1;
    bool resizing_ = false;
    mutable std::shared_ptr<Font> renderFont_;
    unsigned renderGeneration_ = 0;
    float renderRatio_ = 1;
};

}  // namespace engine
