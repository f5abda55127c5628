#pragma once
// Runs the built game binary as a player's shell would, for tests of the whole program.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test {

struct GameRun {
    int exitCode = -1;
    std::string out;  // standard output: the run line of a headless run
    std::string err;  // standard error: the log lines
};

inline GameRun RunGame(const std::string& args) {
    namespace fs = std::filesystem;
    fs::path errFile = fs::temp_directory_path() / ("coinpusher-err-" + std::to_string(::getpid()));
    std::string cmd = std::string(COINPUSHER_BINARY_DIR) + "/coinpusher " + args + " 2>" + errFile.string();
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(errFile);
    std::stringstream ss;
    ss << e.rdbuf();
    r.err = ss.str();
    fs::remove(errFile);
    return r;
}

}  // namespace test
