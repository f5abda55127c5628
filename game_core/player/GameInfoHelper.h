#pragma once
// Loads the saved record once at start-up (main file, then its backup, then a first-run record)
// and writes it: on a pool thread during play, on the calling thread at pause and quit. The JSON
// text is always made on the calling thread, so a write in progress never sees later changes;
// every write runs under one lock.
//
// Each write moves the current file to the backup and writes the new one to a temporary name
// that is renamed over the file, so a crash at any step leaves a readable file or backup.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game_core/player/GameInfo.h"

namespace Tollgrove::Config {
class GameSettings;
}

class GameInfoHelper {
public:
    static std::filesystem::path FilePath();    // data folder + "/gameinfo.data"
    static std::filesystem::path BackupPath();  // data folder + "/gameinfo_old.data"

    static std::shared_ptr<GameInfo> LoadGameInfo(const Tollgrove::Config::GameSettings& gameSettings);
    // None for a missing or empty file or a JSON null (quietly) and for a file that doesn't read
    // as a record (with an error line; then `failed` is set).
    static std::shared_ptr<GameInfo> Load(const std::filesystem::path& path, bool* failed = nullptr);
    // Where a file that failed to load is kept: its path + ".corrupt".
    static std::filesystem::path CorruptPath(const std::filesystem::path& path);
    static std::shared_ptr<GameInfo> CreateAndSaveGameInfo(const Tollgrove::Config::GameSettings& gameSettings);

    // An immediate save answers whether it was written; a background one answers true once handed
    // over, and a failure of it shows later through TakeWriteFailure.
    static bool Save(const GameInfo& info, bool immediate);
    // From the request of a save until every requested save has finished.
    static bool IsBusy() { return pending_.load() > 0; }
    // True once after a background write failed, so the caller can mark its record dirty again.
    static bool TakeWriteFailure() { return writeFailed_.exchange(false); }

    // Tests: stop a write after one of its steps, as a crash there would (return false to stop).
    enum class Step { Scrambled, BackupMoved };
    static void SetInterruptForTests(std::function<bool(Step)> interrupt);
    static void ResetForTests();

private:
    // Negative balances and a level below 1 are set to their floor, with a line each.
    static void ClampBalances(GameInfo& info);
    static bool SaveGameInfo(const std::string& json, const std::filesystem::path& file,
                             const std::filesystem::path& backup, unsigned long long sequence);

    inline static std::atomic<int> pending_{0};
    inline static std::atomic<bool> writeFailed_{false};
};
