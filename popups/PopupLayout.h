#pragma once
// Builds the look of the popup templates from toolkit widgets: a dimmed backdrop that takes the
// touches below, a framed content box, header and message texts, buttons, and the animator with
// the states "Show" and "Hide" on unscaled time, so popups animate while game time is paused.
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace engine {
class AnimationClip;
class Atlas;
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine
class AnimatorPopup;

class PopupLayout {
public:
    static constexpr int Layer = 5;
    static constexpr const char* AtlasName = "Popups";
    static constexpr const char* IconAtlasName = "RewardIcons";

    // The generated atlas: "frame", "button", "buttonRed" and "close".
    static std::shared_ptr<engine::Atlas> GetAtlas();

    // The popup's view (inactive) with backdrop and a content box of that size; answers the
    // content box, under which the rest goes.
    static engine::GameObject* Frame(engine::GameObject& root, AnimatorPopup& popup, engine::Vector2 size);
    // The backdrop and the framed content box under `view`, for panels outside the popup manager;
    // answers the content box.
    static engine::GameObject* Box(engine::GameObject& view, engine::Vector2 size);
    static void SetLayerRecursively(engine::GameObject& root, int layer);
    static engine::UILabel* Text(engine::GameObject* parent, const std::string& name, const std::string& text,
                                 engine::Rect rect, int fontSize, engine::Color color, bool bold = false);
    // A button with a caption; `red` for a cancelling one.
    static engine::UIButton* Button(engine::GameObject* parent, const std::string& name, const std::string& caption,
                                    engine::Rect rect, bool red = false);
    // The reward icons: "coin", "goldbar", "XP", "prize-icon", "spin" and one per booster kind,
    // named by the kind.
    static std::shared_ptr<engine::Atlas> GetIconAtlas();
    static engine::UISprite* Icon(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                  engine::Rect rect);
    // A sliced sprite of the popup atlas ("frame", "button" ...).
    static engine::UISprite* Sprite(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                    engine::Rect rect, int depth);
    // Gives the popup's animator the row-count states "Show 1".."Hide 3" beside "Show" and "Hide".
    static void UseRowStates(AnimatorPopup& popup);
    // Plays the clip on the object's own animator on real time (popups pause game time), from the
    // start each time the object comes on; `loop` repeats it.
    static void Play(engine::GameObject& target, std::shared_ptr<engine::AnimationClip> clip, bool loop);
    // The round close button at the content box's top right corner, bound to the popup.
    static engine::UIButton* CloseButton(engine::GameObject* content, AnimatorPopup& popup, engine::Vector2 size);
};
