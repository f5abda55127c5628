#pragma once
// Makes the animated fields of the bridge components known to clips ("PanelAlphaAnimation"/"alpha",
// "AnimatedMaterialColor"/"color.r", ...). Content that binds clips to them registers first.
class AnimatedBridgeProperties {
public:
    static void Register();
};
