/*
 * Connects an action to the elements of its view in two steps: the context maps a key to an
 * element id, and the id is looked up among the elements. Any step may come up empty, in which
 * case the getters return null and the Initialize methods change nothing, so a view may leave out
 * labels and buttons.
 */
#include "offers/OfferPopupAction.h"

std::string ContextText(const engine::Json& context, const std::string& key) {
    if (!context.is_object()) return "";
    auto it = context.find(key);
    return it != context.end() && it->is_string() ? it->get<std::string>() : "";
}

// Entries follow the fixed order below, one per line: {"GoldBars": 5, "Coins": 1500} gives "1500
// COINS", then "5 GOLD BARS". An entry that is not a number shows its caption alone.
std::string RewardText(const engine::Json& reward) {
    if (!reward.is_object()) return "";
    std::string text;
    auto add = [&](const char* key, const char* caption) {
        auto it = reward.find(key);
        if (it == reward.end()) return;
        if (!text.empty()) text += "\n";
        text += it->is_number() ? std::to_string(it->get<long long>()) + " " + caption : caption;
    };
    add("Coins", "COINS");
    add("GoldBars", "GOLD BARS");
    add("Experience", "XP");
    add("Prize", "PRIZE");
    add("Boosters", "BOOSTERS");
    return text;
}

OfferPopupAction::OfferPopupAction(Offers::ActionData d, Elements e) : data(std::move(d)), elements(std::move(e)) {
    std::string title = ContextText(data.context, "TitleText");
    // The title is set only when the key is present; otherwise the template keeps its own text.
    if (data.context.is_object() && data.context.contains("TitleText")) InitializeLabel("TitleLabelId", title);
}

UIElement* OfferPopupAction::GetUIElementById(const std::string& id) const {
    // The first match wins when ids repeat; references to destroyed elements are passed over.
    for (const auto& element : elements)
        if (auto* e = element.Get(); e && e->id == id) return e;
    return nullptr;
}

engine::GameObject* OfferPopupAction::GetSceneObjectById(const std::string& id) const {
    UIElement* element = GetUIElementById(id);
    return element ? element->gameObject() : nullptr;
}

engine::GameObject* OfferPopupAction::GetSceneObjectFromContext(const std::string& contextId) const {
    std::string id = ContextText(data.context, contextId);
    return id.empty() ? nullptr : GetSceneObjectById(id);
}

engine::UIButton* OfferPopupAction::InitializeButton(const std::string& keyId, std::function<void()> callback) {
    auto* button = GetUIElementFromContext<engine::UIButton>(keyId);
    if (button) button->onClick.Set(std::move(callback));
    return button;
}

engine::UILabel* OfferPopupAction::InitializeLabel(const std::string& keyId, const std::string& text) {
    auto* label = GetUIElementFromContext<engine::UILabel>(keyId);
    if (label) label->SetText(text);
    return label;
}

void OfferPopupAction::InitializeRewardView(const engine::Json& reward) {
    if (reward.is_null()) return;
    if (auto* label = GetUIElementFromContext<engine::UILabel>("RewardView")) label->SetText(RewardText(reward));
}
