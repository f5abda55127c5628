#include "support/EngineFixture.h"

#include <cstdlib>

#include "framework/log/Logger.h"
#include "platform/engine/Application.h"
#include "platform/physics/Physics.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Preferences.h"

void EngineFixture::SetUp() {
    // The logger reads its configuration from the package folder at first use; read it now,
    // before a test points the package folder somewhere else.
    Logger::GetLoggerConfiguration();
    engine::Engine::Reset();
    engine::Physics::Install();
    std::string tmpl = (std::filesystem::temp_directory_path() / "coinpusher-test-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    ASSERT_NE(made, nullptr);
    dataDir_ = made;
    engine::Paths::SetDataDir(dataDir_);
    engine::Preferences::Reset();
    engine::Application::SetHeadless(true);
}

void EngineFixture::TearDown() {
    engine::Engine::Reset();
    engine::Preferences::Reset();
    engine::Paths::SetDataDir({});
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}
