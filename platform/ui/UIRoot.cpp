/*
 * Works out how many UI units the screen's height holds and scales the root so that they span two
 * world units. ActiveHeight picks the height, UpdateScale turns it into a local scale, and
 * enabling or disabling a root keeps List current.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/UISystem.h"

namespace engine {

namespace {
std::vector<UIRoot*>& roots() {
    static std::vector<UIRoot*> v;
    return v;
}
}  // namespace

const std::vector<UIRoot*>& UIRoot::List() { return roots(); }

UIRoot* UIRoot::Find(const Transform* t) {
    UIRoot* found = nullptr;
    // The walk goes on to the top, so with nested roots the outermost one wins.
    for (; t; t = t->Parent())
        if (auto* r = t->gameObject()->GetComponent<UIRoot>()) found = r;
    return found;
}

void UIRoot::Awake() {
    UISystem::EnsureInstalled();
    UpdateScale();
}

void UIRoot::OnEnable() {
    if (!registered_) {
        registered_ = true;
        roots().push_back(this);
    }
    UpdateScale();
}

void UIRoot::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    auto& v = roots();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

int UIRoot::ActiveHeight() const {
    int sh = std::max(Screen::Height(), 1), sw = std::max(Screen::Width(), 1);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    if (scalingStyle == Scaling::Flexible) return std::clamp(sh, minimumHeight, std::max(minimumHeight, maximumHeight));
    float aspect = static_cast<float>(sw) / static_cast<float>(sh);
    float byWidth = manualWidth / aspect;
    // With the 540x960 design, a 1080x2400 screen has aspect 0.45, so the width needs 1200 units
    // and 1200 wins over 960; at 1080x1440 the width needs 720 and 960 wins.
    if (fitWidth && fitHeight) return Mathf::RoundToInt(std::max(static_cast<float>(manualHeight), byWidth));
    if (fitWidth) return Mathf::RoundToInt(byWidth);
    return manualHeight;
}

float UIRoot::GetPixelSizeAdjustment(int screenHeight) const {
    return static_cast<float>(ActiveHeight()) / static_cast<float>(std::max(screenHeight, 1));
}

float UIRoot::PixelSizeAdjustment() const { return GetPixelSizeAdjustment(Screen::Height()); }

void UIRoot::UpdateScale() {
    float s = 2.0f / static_cast<float>(std::max(ActiveHeight(), 1));
    Vector3 scale{s, s, s};
    if (!(transform()->LocalScale() == scale)) transform()->SetLocalScale(scale);
}

}  // namespace engine
