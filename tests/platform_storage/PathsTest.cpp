/*
 * Checks how the data and package folders are chosen: an explicit path wins, otherwise the data
 * folder follows XDG_DATA_HOME and then HOME. Environment changes are wrapped in EnvVar, and each
 * test calls SetDataDir again after making them so that the folder is worked out anew.
 */
#include <stdlib.h>

#include <optional>
#include <string>

#include "TempDataDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Sets an environment variable for the test's length.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied into a string because the pointer from getenv may not survive the setenv below. A
        // null value means the variable is removed.
        if (const char* old = ::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Tells a variable that was unset from one that was empty. Only the name's pointer is kept, so
    // it must outlive this object.
    ~EnvVar() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

using PathsTest = TempDataDir;

TEST_F(PathsTest, DefaultDataDirFollowsXdgAndIsCreated) {
    EnvVar xdg("XDG_DATA_HOME", (dir_ / "xdg").c_str());
    Paths::SetDataDir({});
    EXPECT_EQ(Paths::DataDir(), dir_ / "xdg" / "coinpusher");
    EXPECT_TRUE(fs::is_directory(dir_ / "xdg" / "coinpusher"));
}

TEST_F(PathsTest, RelativeOrEmptyXdgFallsBackToHome) {
    EnvVar home("HOME", dir_.c_str());
    // The cast gives the list one element type; a bare nullptr would stop it from being deduced.
    for (const char* value : {"relative/path", "", static_cast<const char*>(nullptr)}) {
        EnvVar xdg("XDG_DATA_HOME", value);
        Paths::SetDataDir({});
        EXPECT_EQ(Paths::DataDir(), dir_ / ".local" / "share" / "coinpusher") << (value ? value : "unset");
    }
}

TEST_F(PathsTest, ExplicitDataDirIsCreatedAndMadeAbsolute) {
    Paths::SetDataDir(dir_ / "chosen" / "deep");
    EXPECT_EQ(Paths::DataDir(), dir_ / "chosen" / "deep");
    EXPECT_TRUE(fs::is_directory(dir_ / "chosen" / "deep"));

    fs::path cwd = fs::current_path();
    fs::current_path(dir_);
    Paths::SetDataDir("rel");
    // Going back before the check shows that the path was made absolute when it was set, not when
    // it is read.
    fs::current_path(cwd);
    EXPECT_EQ(Paths::DataDir(), dir_ / "rel");
}

TEST_F(PathsTest, StreamingAssetsLiveInThePackage) {
    Paths::SetPackageDir(dir_ / "pkg");
    EXPECT_EQ(Paths::PackageDir(), dir_ / "pkg");
    EXPECT_EQ(Paths::StreamingAssetsDir(), dir_ / "pkg" / "bundles");
    // An empty path brings back the default, which also undoes the change for later tests, as
    // TearDown doesn't touch the package folder.
    Paths::SetPackageDir({});
    EXPECT_FALSE(Paths::PackageDir().empty());
    EXPECT_EQ(Paths::StreamingAssetsDir(), Paths::PackageDir() / "bundles");
}

}  // namespace
}  // namespace engine
