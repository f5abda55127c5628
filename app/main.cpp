#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        std::fprintf(stderr, "coinpusher: %s\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", UsageText().c_str());
        return 0;
    }
    return options.headless ? RunHeadless(options) : RunWindow(options);
}
