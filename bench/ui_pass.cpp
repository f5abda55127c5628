// Frame cost of the UI pass with 500 widgets (sprites, labels and plain rectangles in five panels,
// one of them clipping), still and with every label's text changing each frame, and of a whole
// headless frame with touch routing and 50 running tweens. Figures are printed, nothing is judged.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/Atlas.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/tweens/TweenScale.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIPass.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

using namespace engine;

namespace {

constexpr int kWidgets = 500;
std::vector<UILabel*> labels;

// Every benchmark function calls this on entry and may itself be entered several times, so it
// starts from an empty engine. The label list holds raw pointers into the previous scene and is
// emptied along with it.
void BuildUi() {
    Engine::Reset();
    Screen::SetSize(540, 960);
    labels.clear();
    // Four bytes per pixel, all set to the same value.
    auto atlas = std::make_shared<Atlas>("Bench", std::make_shared<Texture>("bench", 128, 128, std::vector<uint8_t>(128 * 128 * 4, 200)));
    atlas->AddSprite("button", {{0, 0, 64, 32}, {8, 8, 8, 8}});
    atlas->AddSprite("icon", {{64, 0, 32, 32}, {}});
    Atlas::Register(atlas);

    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>();
    root->AddComponent<UIPanel>();
    GameObject::Create("Camera", root->transform())->AddComponent<UICamera>();
    std::vector<GameObject*> panels;
    for (int p = 0; p < 5; ++p) {
        GameObject* go = GameObject::Create("panel" + std::to_string(p), root->transform());
        auto* panel = go->AddComponent<UIPanel>();
        panel->SetDepth(p);
        if (p == 4) {
            panel->clipping = UIPanel::Clipping::SoftClip;
            panel->SetBaseClipRegion({0, 0, 400, 300});
        }
        panels.push_back(go);
    }
    // The index picks everything, so the scene is the same on each build. i % 5 gives each panel
    // 100 widgets; the clipping panel 4 gets i % 10 of 4 or 9, which are icons and plain
    // rectangles but no labels.
    for (int i = 0; i < kWidgets; ++i) {
        GameObject* go = GameObject::Create("w" + std::to_string(i), panels[i % 5]->transform());
        // Scatters the widgets over x -250..249 and y -450..449. For i = 20, 740 % 500 - 250 gives
        // x = -10 and 1060 % 900 - 450 gives y = -290.
        go->transform()->SetLocalPosition({static_cast<float>((i * 37) % 500 - 250), static_cast<float>((i * 53) % 900 - 450), 0});
        UIWidget* w;
        // Of every ten widgets six are sprites, three labels and one a rectangle: 300, 150 and 50
        // in all.
        if (i % 10 < 6) {
            auto* s = go->AddComponent<UISprite>();
            s->SetAtlas(atlas);
            s->SetSpriteName(i % 2 ? "button" : "icon");
            s->SetType(i % 2 ? UIBasicSprite::Type::Sliced : UIBasicSprite::Type::Simple);
            w = s;
        } else if (i % 10 < 9) {
            auto* l = go->AddComponent<UILabel>();
            l->SetOverflow(UILabel::Overflow::ResizeFreely);
            l->SetFontSize(18);
            l->SetText(std::to_string(i * 1000));
            labels.push_back(l);
            w = l;
        } else {
            w = go->AddComponent<UITexture>();
        }
        w->SetDimensions(80, 30);
        w->SetDepth(i % 7);
        // 100 colliders, all in panel 0.
        if (i % 5 == 0) go->AddComponent<UIBoxCollider>()->size = {80, 30, 0};
        if (i % 10 == 1) {
            // PingPong keeps the 50 tweens running back and forth, so they don't finish partway
            // through a measurement.
            auto* t = TweenScale::Begin(go, 1, {1.2f, 1.2f, 1});
            t->style = Tweener::Style::PingPong;
        }
    }
    // These two frames run before the timed loop, which keeps their first-time work out of the
    // figures.
    Engine::Step(2);
}

// Reads the draw list as the last pass left it, so the counters describe one pass and not a sum
// over iterations.
void Report(benchmark::State& state) {
    state.counters["batches"] = static_cast<double>(UiDrawList::Current().Batches().size());
    state.counters["quads"] = static_cast<double>(UiDrawList::Current().QuadCount());
}

void BM_UiPassStill(benchmark::State& state) {
    BuildUi();
    for (auto _ : state) UIPass::Run();
    Report(state);
}

void BM_UiPassLabelsChanging(benchmark::State& state) {
    BuildUi();
    int n = 0;
    for (auto _ : state) {
        ++n;
        // A label's number grows by 7 each iteration, so its text always differs from the last
        // one: label 0 shows 7, then 14.
        for (size_t i = 0; i < labels.size(); ++i) labels[i]->SetText(std::to_string(n * 7 + static_cast<int>(i)));
        UIPass::Run();
    }
    Report(state);
}

void BM_HeadlessFrameWithTouch(benchmark::State& state) {
    Renderer::Use(std::make_unique<NullRenderer>());
    BuildUi();
    int n = 0;
    for (auto _ : state) {
        ++n;
        // The button is held for ten frames and released for ten, while the pointer moves one
        // pixel right per frame along mid-height and wraps at 540. Each press is therefore also a
        // drag.
        Input::FeedMouseButton(0, n % 20 < 10, {static_cast<float>(n % 540), 480});
        Engine::Step(1);
    }
}

}  // namespace

BENCHMARK(BM_UiPassStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiPassLabelsChanging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessFrameWithTouch)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The scene goes first, while the atlas registry and the renderer its objects use are still
    // there.
    Engine::Reset();
    Atlas::ClearRegistry();
    Renderer::Use(nullptr);
    return 0;
}
