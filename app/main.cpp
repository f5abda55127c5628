/*
 * Parses the options, makes sure of the data folder and hands control to the windowed or the
 * headless runner, whose result becomes the exit code; a bad option or an unusable folder gives 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "platform/storage/Paths.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        std::fprintf(stderr, "coinpusher: %s\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    // Answered before the folder check, so the help shows even when the data folder can't be used.
    if (options.help) {
        std::printf("%s", UsageText().c_str());
        return 0;
    }
    // Without a usable data folder nothing could be saved: say so rather than play on.
    if (options.dataDir) engine::Paths::SetDataDir(*options.dataDir);
    if (!engine::Paths::DataDirUsable(error)) {
        std::fprintf(stderr, "coinpusher: the data folder is not usable: %s\n", error.c_str());
        return 2;
    }
    return options.headless ? RunHeadless(options) : RunWindow(options);
}
