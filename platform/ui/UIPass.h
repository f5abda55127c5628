#pragma once
// Fills UiDrawList::Current() for the renderer: roots scaled, anchors applied, every widget's
// update hook run, then the widgets in panel-depth order and, within a panel, widget-depth order,
// each multiplied by its parents' alpha and clipped by its panel.
namespace engine {

class UIPass {
public:
    static void Run();
    // Frames the pass has run (tests and the benchmark read it).
    static long long Count();
};

}  // namespace engine
