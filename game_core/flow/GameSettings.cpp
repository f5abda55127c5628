#include "game_core/flow/GameSettings.h"

#include <algorithm>

#include "framework/persistence/JsonRecord.h"
#include "framework/MathUtility.h"
#include "game_core/catalog/SortUtility.h"

namespace Tollgrove::Config {

std::shared_ptr<GameSettings> GameSettings::FromJson(const engine::Json& tag, std::string* error) {
    auto settings = std::make_shared<GameSettings>();
    std::string problem;
    try {
        // A null where a member has a default keeps the default (a null RealMoneyPrice would
        // otherwise sell its level as product "" for nothing).
        JsonRecords::Settings read = JsonRecords::TagSettings();
        read.skipNullsOnRead = true;
        JsonRecords::Read(tag, *settings, read, "game_settings");
        problem = settings->Problem();
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (problem.empty()) return settings;
    if (error) *error = problem;
    return nullptr;
}

std::string GameSettings::Problem() const {
    if (LevelUps.empty()) return "no LevelUps";
    if (Rooms.empty()) return "no Rooms";
    for (size_t i = 0; i < LevelUps.size(); ++i) {
        if (!LevelUps[i]) return "LevelUps[" + std::to_string(i) + "] is null";
        // Entry 0's threshold is only asked for when it is also the last entry (reused past the table).
        bool asked = i > 0 || LevelUps.size() == 1;
        if (asked && LevelUps[i]->Xp <= 0)
            return "LevelUps[" + std::to_string(i) + "].Xp must be above 0, not " + std::to_string(LevelUps[i]->Xp);
    }
    return "";
}

std::shared_ptr<LevelUp> GameSettings::GetLevelUp(int level) const {
    int count = static_cast<int>(LevelUps.size());
    if (level <= count) return LevelUps[static_cast<size_t>(std::max(level, 1) - 1)];
    auto copy = LevelUps.back()->Clone();
    copy->Bonus = MathUtility::SelectRandomValue(SortUtility::GetAllPossibleSpecialCoinsForGifts());
    return copy;
}

const std::shared_ptr<RewardSecretBox>& GameSettings::GetSecretBox(int level) const {
    int index = std::clamp(level - 1, 0, static_cast<int>(LevelUps.size()) - 1);
    return LevelUps[static_cast<size_t>(index)]->SecretBox;
}

const Store::BoostAllow* GameSettings::GetBoostAllow(const std::string& category, Enums::Sort sort) const {
    for (const auto& b : BoostAllow)
        if (b.Boost.Category == category && b.Boost.Sort == sort) return &b;
    return nullptr;
}

}  // namespace Tollgrove::Config
