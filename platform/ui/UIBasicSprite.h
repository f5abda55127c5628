#pragma once
// Shared by sprites and texture widgets: a picture drawn simple (stretched), sliced (nine-slice
// borders keep their size) or filled (a part of it, by an amount and a direction).
#include "platform/ui/UIWidget.h"

namespace engine {

class UIBasicSprite : public UIWidget {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Type GetType() const { return type_; }
    void SetType(Type t);
    FillDirection GetFillDirection() const { return fillDirection_; }
    void SetFillDirection(FillDirection d);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Horizontal fills from the right, vertical from the top, radial ones counter-clockwise.
    bool Invert() const { return invert_; }
    void SetInvert(bool invert);

protected:
    // Geometry of a picture whose uvs span `uv`; `border` (left, bottom, right, top) is in the
    // picture's pixels, `pixelSize` its size in pixels.
    void FillPicture(UIGeometry& g, const Rect& uv, Vector4 border, Vector2 pixelSize);

private:
    void FillSliced(UIGeometry& g, const Rect& r, const Rect& uv, Vector4 border, Vector2 pixelSize);
    void FillFilled(UIGeometry& g, const Rect& r, const Rect& uv);

    Type type_ = Type::Simple;
    FillDirection fillDirection_ = FillDirection::Radial360;
    float fillAmount_ = 1.0f;
    bool invert_ = false;
};

}  // namespace engine
