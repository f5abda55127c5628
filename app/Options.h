#pragma once
// Command-line options of the game.
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    bool realtime = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::optional<std::string> dataDir;
    std::optional<unsigned long long> seed;
    std::optional<std::string> screenshot;
    std::optional<std::string> configServer;
    std::optional<double> autoplay;  // taps a second on the table's drop zone
    bool help = false;
    bool uiTestScene = false;  // test fixture: the UI toolkit's own scene instead of the game
};

// Parses argv; on a bad option returns false with a message for the user.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string UsageText();
