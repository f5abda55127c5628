#pragma once
// Top of a UI hierarchy: scales itself so that its content, laid out in UI units for a design
// size (portrait 540x960 by default), fills the screen. Under it one UI unit is one design pixel;
// the UI camera maps two world units to the screen's height.
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class Transform;

class UIRoot : public Behaviour {
public:
    enum class Scaling { Flexible, Constrained };

    Scaling scalingStyle = Scaling::Constrained;
    int manualWidth = 540;
    int manualHeight = 960;
    int minimumHeight = 320;
    int maximumHeight = 1536;
    // Constrained: keep the whole design width / height on screen (both: whichever is tighter).
    bool fitWidth = true;
    bool fitHeight = true;

    // Height of the screen in UI units.
    int ActiveHeight() const;
    // UI units per screen pixel for a screen of the given height.
    float GetPixelSizeAdjustment(int screenHeight) const;
    float PixelSizeAdjustment() const;
    // Applies the scale for the current screen (the UI pass does it every frame).
    void UpdateScale();

    static UIRoot* Find(const Transform* t);
    static const std::vector<UIRoot*>& List();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool registered_ = false;
};

}  // namespace engine
