// Toggles: values, exclusive groups, change lists and the start step.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/UIToggle.h"

using namespace engine;

class ToggleTest : public UiFixture {
protected:
    UIToggle* AddToggle(const std::string& name, Vector2 at, int group, bool startsActive) {
        auto* t = AddRect(name, root, at, 80, 80);
        t->gameObject()->AddComponent<UIBoxCollider>();
        t->autoResizeBoxCollider = true;
        t->ResizeCollider();
        auto* mark = AddRect(name + " mark", t->gameObject(), {0, 0}, 40, 40, 1);
        auto* toggle = t->gameObject()->AddComponent<UIToggle>();
        toggle->group = group;
        toggle->startsActive = startsActive;
        toggle->activeSprite = mark;
        toggle->instantTween = true;
        toggle->onChange.Add([this, toggle] { changes.push_back({toggle->gameObject()->Name(), UIToggle::current->Value()}); });
        return toggle;
    }
    std::vector<std::pair<std::string, bool>> changes;
};

TEST_F(ToggleTest, AGroupKeepsExactlyOneOnAndReportsEachChange) {
    auto* a = AddToggle("a", {-150, 0}, 3, true);
    auto* b = AddToggle("b", {0, 0}, 3, false);
    auto* c = AddToggle("c", {150, 0}, 3, false);
    Frames(2);
    EXPECT_TRUE(a->Value());
    ASSERT_EQ(changes.size(), 1u);  // a starting on says so
    changes.clear();

    Tap({0, 0});
    EXPECT_FALSE(a->Value());
    EXPECT_TRUE(b->Value());
    EXPECT_FALSE(c->Value());
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, bool>>{{"a", false}, {"b", true}}));
    EXPECT_EQ(UIToggle::GetActiveToggle(3), b);

    changes.clear();
    Tap({0, 0});  // the one that is on can't be clicked off
    EXPECT_TRUE(b->Value());
    EXPECT_TRUE(changes.empty());
    Frames(1);
    EXPECT_FLOAT_EQ(b->activeSprite->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(a->activeSprite->Alpha(), 0.0f);
}

TEST_F(ToggleTest, WithoutAGroupOrWithOptionCanBeNoneAToggleSwitchesOff) {
    auto* free = AddToggle("free", {-100, 0}, 0, true);
    auto* grouped = AddToggle("grouped", {100, 0}, 4, true);
    grouped->optionCanBeNone = true;
    Frames(2);
    Tap({-100, 0});
    Tap({100, 0});
    EXPECT_FALSE(free->Value());
    EXPECT_FALSE(grouped->Value());
}

TEST_F(ToggleTest, SettingWithoutNotifyChangesQuietly) {
    auto* t = AddToggle("t", {0, 0}, 0, false);
    Frames(2);
    t->Set(true, false);
    EXPECT_TRUE(t->Value());
    EXPECT_TRUE(changes.empty());
    t->SetValue(false);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].second);
}

TEST_F(ToggleTest, AnEarlyStartStepKeepsALaterSetFromBeingUndone) {
    auto* second = AddToggle("second", {100, 0}, 5, false);
    // Before starting, a set only moves the starting state.
    second->Set(true);
    EXPECT_TRUE(second->startsActive);
    EXPECT_FALSE(second->Started());

    // A tab asked for before the popup ran its frame: start it first, then switch it on.
    auto* late = AddToggle("late", {0, 200}, 6, false);
    late->Start();
    late->Set(true, true);
    Frames(2);
    EXPECT_TRUE(late->Value());  // the engine's own start call did nothing
    EXPECT_TRUE(second->Value());
}
