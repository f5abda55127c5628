#pragma once
// Headless world for tests: a fresh engine, a temporary data folder and a simulated clock.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Engine.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames of 1/60 s on the simulated clock.
    void Frames(int n = 1, double delta = 1.0 / 60.0) { engine::Engine::Step(n, delta); }
    void Seconds(double s, double delta = 1.0 / 60.0) { engine::Engine::StepSeconds(s, delta); }
    const std::filesystem::path& DataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
};
