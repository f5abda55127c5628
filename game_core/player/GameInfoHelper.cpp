#include "game_core/player/GameInfoHelper.h"

#include <atomic>
#include <mutex>

#include "framework/persistence/CryptUtility.h"
#include "framework/persistence/JSONDataSerializer.h"
#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "game_core/flow/GameSettings.h"
#include "platform/core/ThreadPool.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"

namespace {

std::mutex lockObject;
// Requests are numbered on the main thread; a write older than the newest one on disk is
// dropped, so a queued background write can't replace what a later forced write put there.
std::atomic<unsigned long long> requested{0};
unsigned long long written = 0;  // under lockObject
// The main file didn't read but the backup did: the next write must not move that file over the
// good backup.
std::atomic<bool> keepBackup{false};
std::function<bool(GameInfoHelper::Step)> interrupt;  // tests only; set while no write runs

bool interrupted(GameInfoHelper::Step step) { return interrupt && !interrupt(step); }

}  // namespace

std::filesystem::path GameInfoHelper::FilePath() { return engine::Paths::DataDir() / "gameinfo.data"; }
std::filesystem::path GameInfoHelper::BackupPath() { return engine::Paths::DataDir() / "gameinfo_old.data"; }

std::shared_ptr<GameInfo> GameInfoHelper::Load(const std::filesystem::path& path, bool* failed) {
    if (failed) *failed = false;
    std::string text;
    if (!engine::Files::Exists(path) || !engine::Files::ReadText(path, text) || text.empty()) return nullptr;
    try {
        engine::Json json = JSONDataSerializer::Parse(CryptUtility::Decrypt(text));
        if (json.is_null()) return nullptr;
        // Every save we write holds the balances; without them the record was damaged, and
        // reading it as zeros would overwrite the good backup at the first save.
        for (const char* member : {"Coins", "Level", "XP", "Golds"}) {
            if (json.is_object() && (!json.contains(member) || json[member].is_null()))
                throw JsonRecords::ReadError(std::string("the record has no ") + member);
        }
        auto info = std::make_shared<GameInfo>();
        JsonRecords::Read(json, *info, JSONDataSerializer().Settings(), "$");
        ClampBalances(*info);
        return info;
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("Failed to load gameInfo {0}", LoggerGroups::LOADER, e.what());
        if (failed) *failed = true;
        return nullptr;
    }
}

std::filesystem::path GameInfoHelper::CorruptPath(const std::filesystem::path& path) {
    return path.string() + ".corrupt";
}

void GameInfoHelper::ClampBalances(GameInfo& info) {
    auto atLeast = [](int& value, int floor, const char* name) {
        if (value >= floor) return;
        Logger::LogErrorFormat("Saved {0} was {1}; set to {2}", LoggerGroups::LOADER, name, value, floor);
        value = floor;
    };
    atLeast(info.Coins, 0, "Coins");
    atLeast(info.Golds, 0, "Golds");
    atLeast(info.XP, 0, "XP");
    atLeast(info.Bottles, 0, "Bottles");
    atLeast(info.Spins, 0, "Spins");
    atLeast(info.Shake, 0, "Shake");
    atLeast(info.Level, 1, "Level");
}

std::shared_ptr<GameInfo> GameInfoHelper::LoadGameInfo(const Tollgrove::Config::GameSettings& gameSettings) {
    // Nothing writes the save yet: what a killed write left behind can go.
    engine::Files::RemoveStaleTemporaries(FilePath());
    bool mainFailed = false, backupFailed = false;
    std::shared_ptr<GameInfo> info = Load(FilePath(), &mainFailed);
    bool mainUnusable = !info && engine::Files::Exists(FilePath());
    if (!info) info = Load(BackupPath(), &backupFailed);
    // A damaged file is kept for a look later, out of the way of the next writes.
    if (mainFailed) engine::Files::Move(FilePath(), CorruptPath(FilePath()));
    if (backupFailed) engine::Files::Move(BackupPath(), CorruptPath(BackupPath()));
    keepBackup = mainUnusable && info;
    if (!info) return CreateAndSaveGameInfo(gameSettings);
    info->Initialize();
    return info;
}

std::shared_ptr<GameInfo> GameInfoHelper::CreateAndSaveGameInfo(const Tollgrove::Config::GameSettings& gameSettings) {
    auto info = std::make_shared<GameInfo>(gameSettings);
    Save(*info, false);
    return info;
}

bool GameInfoHelper::Save(const GameInfo& info, bool immediate) {
    ++pending_;
    std::string json;
    try {
        json = JSONDataSerializer::SerializeObject(info);
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("Failed to save gameInfo {0}", LoggerGroups::LOADER, e.what());
        --pending_;
        if (!immediate) writeFailed_ = true;
        return false;
    }
    unsigned long long sequence = ++requested;
    auto file = FilePath();
    auto backup = BackupPath();
    if (immediate) return SaveGameInfo(json, file, backup, sequence);
    engine::ThreadPool::Shared().QueueUserWorkItem([json = std::move(json), file, backup, sequence] {
        if (!SaveGameInfo(json, file, backup, sequence)) writeFailed_ = true;
    });
    return true;
}

bool GameInfoHelper::SaveGameInfo(const std::string& json, const std::filesystem::path& file,
                                  const std::filesystem::path& backup, unsigned long long sequence) {
    std::lock_guard lock(lockObject);
    bool ok = false;
    try {
        if (sequence <= written) {
            ok = true;  // a newer record is on disk already
        } else {
            std::string scrambled = CryptUtility::Crypt(json);
            if (interrupted(Step::Scrambled)) throw std::runtime_error("interrupted after scrambling");
            if (engine::Files::Exists(file) && !keepBackup) {
                if (!engine::Files::Move(file, backup)) throw std::runtime_error("could not move " + file.string());
            }
            if (interrupted(Step::BackupMoved)) throw std::runtime_error("interrupted after the backup move");
            if (!engine::Files::WriteText(file, scrambled)) throw std::runtime_error("could not write " + file.string());
            keepBackup = false;
            written = sequence;
            ok = true;
        }
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("Failed to save gameInfo {0}", LoggerGroups::LOADER, e.what());
    }
    --pending_;
    return ok;
}

void GameInfoHelper::SetInterruptForTests(std::function<bool(Step)> hook) {
    std::lock_guard lock(lockObject);
    interrupt = std::move(hook);
}

void GameInfoHelper::ResetForTests() {
    engine::ThreadPool::Shared().WaitIdle();
    std::lock_guard lock(lockObject);
    interrupt = nullptr;
    keepBackup = false;
    writeFailed_ = false;
}
