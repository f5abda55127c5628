/*
 * Fills the rows of a reward popup from a JSON reward, then passes the grid's child count to an
 * adjuster that works on the frame. SetReward looks up the row labels and builds the adjuster
 * before it calls InitializeReward, which relies on both. A row is shown or hidden by whether its
 * key is present in the reward, and the third row takes the first match among several keys.
 * Template references that are not set are skipped.
 */
#include "popups/rewards/RewardView.h"

#include <string>

#include "game_core/catalog/Sort.h"
#include "platform/engine/GameObject.h"
#include "popups/AdjusterWidthPopup.h"
#include "popups/ManualAdjustWidth.h"

namespace {
engine::UILabel* FirstLabel(engine::GameObject* row) {
    return row ? row->GetComponentInChildren<engine::UILabel>(true) : nullptr;
}

// A value as the player reads it: numbers without a fraction as whole numbers, text as it is.
std::string Text(const engine::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    if (value.is_number()) {
        double d = value.get<double>();
        // A double that survives the trip through long long has no fraction: 5.0 gives "5", while
        // 2.5 comes back as 2, differs, and is written by dump() below.
        if (d == static_cast<double>(static_cast<long long>(d))) return std::to_string(static_cast<long long>(d));
    }
    return value.dump();
}

const engine::Json* Find(const engine::Json& reward, const char* key) {
    // The pointer leads into the reward itself, so it holds only as long as that object lives
    // unchanged.
    auto it = reward.find(key);
    return it == reward.end() ? nullptr : &*it;
}

// The sort's member name, given by name or by number; empty when it names none.
std::string SortName(const engine::Json& sort) {
    using Tollgrove::Enums::Sort;
    if (sort.is_string()) {
        // Parsing and then naming the value means that only names the enum knows get through.
        auto found = EnumText::Parse<Sort>(sort.get<std::string>());
        return found ? std::string(EnumText::Of(*found)) : "";
    }
    if (sort.is_number_integer()) {
        auto value = static_cast<Sort>(sort.get<int>());
        return EnumText::IsDefined(value) ? std::string(EnumText::Of(value)) : "";
    }
    return "";
}
}  // namespace

void RewardView::SetReward(const engine::Json& reward) {
    if (CoinsObj) coinLabel = FirstLabel(CoinsObj.Get());
    if (GoldsObj) goldLabel = FirstLabel(GoldsObj.Get());
    if (BoostsObj) boostLabel = FirstLabel(BoostsObj.Get());
    if (auto* frame = MainFrame.Get())
        adjWidth = std::make_unique<ManualAdjustWidth>(gameObject()->GetComponent<AdjusterWidthPopup>(), frame);
    // Comes last because it writes through the labels and uses the adjuster set above.
    InitializeReward(reward);
}

void RewardView::InitializeReward(const engine::Json& reward) {
    if (reward.is_null() || !reward.is_object()) return;
    // Presence of the key decides, not its value: {"Coins": 0} shows the row with "0", while a
    // reward without "Coins" hides it.
    auto row = [&](engine::GameObject* object, engine::UILabel* label, const char* key) {
        if (!object) return;
        const engine::Json* value = Find(reward, key);
        if (value && label) label->SetText(Text(*value));
        object->SetActive(value != nullptr);
    };
    row(CoinsObj.Get(), coinLabel.Get(), "Coins");
    row(GoldsObj.Get(), goldLabel.Get(), "GoldBars");
    if (auto* third = BoostsObj.Get()) {
        auto fill = [&](const std::string& text, const std::string& sprite) {
            if (auto* label = boostLabel.Get()) label->SetText(text);
            if (auto* icon = BoostSprite.Get(); icon && !sprite.empty()) icon->SetSpriteName(sprite);
        };
        bool applied = true;
        // The order sets the priority: a reward with both "Experience" and "Prize" shows only the
        // experience. "Boosters" that is not an object counts as absent, and the row is hidden.
        if (const engine::Json* xp = Find(reward, "Experience")) {
            fill(Text(*xp), XP);
        } else if (const engine::Json* prize = Find(reward, "Prize")) {
            fill(Text(*prize), PRIZE_ICON);
        } else if (const engine::Json* boosters = Find(reward, "Boosters"); boosters && boosters->is_object()) {
            const engine::Json* count = Find(*boosters, "Count");
            const engine::Json* sort = Find(*boosters, "Sort");
            // An empty sprite name, from a missing or unknown sort, makes fill leave the icon's
            // sprite as it was.
            fill(count ? Text(*count) : "0", sort ? SortName(*sort) : "");
        } else {
            applied = false;
        }
        third->SetActive(applied);
    }
    if (auto* layout = grid.Get()) {
        // Runs after the rows are switched on or off, so the layout and the count work from their
        // final state.
        layout->Reposition();
        if (adjWidth) {
            adjWidth->SetRewards(static_cast<int>(layout->GetChildList().size()));
            adjWidth->ShowAfter();
        }
    }
}
