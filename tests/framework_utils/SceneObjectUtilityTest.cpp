/*
 * Checks the scene object helpers on small objects built in each test: replacing UI callbacks,
 * finding a component by interface, fading widgets in, and removing an object. The last two take
 * effect over time, so their tests advance the engine before the final checks.
 */
#include <gtest/gtest.h>

#include "framework/SceneObjectUtility.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UIWidget.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using SceneObjectUtilityTest = EngineFixture;

// Not a component type itself, so the lookup has to find it by casting the behaviours on the
// object.
struct IShiny {
    virtual ~IShiny() = default;
};
class Plain : public Behaviour {};
class Shiny : public Behaviour, public IShiny {};

TEST_F(SceneObjectUtilityTest, OneCallbackReplacesTheClickAndChangeLists) {
    auto* go = GameObject::Create("buttons");
    auto* button = go->AddComponent<UIButton>();
    auto* toggle = go->AddComponent<UIToggle>();
    int old = 0, clicks = 0, changes = 0;
    button->onClick.Add([&] { ++old; });
    button->onClick.Add([&] { ++old; });
    toggle->onChange.Add([&] { ++old; });
    SceneObjectUtility::SetEventDelegate(button, [&] { ++clicks; });
    SceneObjectUtility::SetEventDelegate(toggle, [&] { ++changes; });
    button->onClick.Execute();
    toggle->onChange.Execute();
    EXPECT_EQ(old, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 1);
    // The two earlier handlers were removed, not just skipped.
    EXPECT_EQ(button->onClick.Size(), 1u);
}

TEST_F(SceneObjectUtilityTest, InterfaceLookupTakesTheFirstBehaviourThatHasIt) {
    auto* go = GameObject::Create("holder");
    EXPECT_EQ(SceneObjectUtility::GetComponentByInterface<IShiny>(go), nullptr);
    go->AddComponent<Plain>();
    auto* first = go->AddComponent<Shiny>();
    go->AddComponent<Shiny>();
    // With two matches the one added first wins, and the Plain before it is passed over.
    EXPECT_EQ(SceneObjectUtility::GetComponentByInterface<IShiny>(go), static_cast<IShiny*>(first));
    EXPECT_EQ(SceneObjectUtility::GetComponentByInterface<IShiny>(nullptr), nullptr);
}

TEST_F(SceneObjectUtilityTest, AlphaAnimationFadesEveryWidgetInOverASecond) {
    auto* root = GameObject::Create("view");
    auto* child = GameObject::Create("child", root->transform());
    // The child is off when the fade starts and is switched on a frame later; its widget must end
    // fully visible too.
    child->SetActive(false);
    auto* a = root->AddComponent<UIWidget>();
    auto* b = child->AddComponent<UIWidget>();
    SceneObjectUtility::ShowAlphaAnimation(root);
    Frames(1);
    EXPECT_LT(a->Alpha(), 0.1f);
    child->SetActive(true);
    Seconds(1.2);
    EXPECT_FLOAT_EQ(a->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(b->Alpha(), 1.0f);
}

TEST_F(SceneObjectUtilityTest, PushToPoolSwitchesOffAndDestroys) {
    auto* go = GameObject::Create("banner");
    // The reference turns false once the object is destroyed, which a raw pointer could not show.
    Ref<GameObject> ref(go);
    SceneObjectUtility::PushToPool(go);
    // Switching off happens at once, while destruction waits, so the object can still be read here
    // and is gone a frame later.
    EXPECT_FALSE(go->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(ref);
}

}  // namespace
