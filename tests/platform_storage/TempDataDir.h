#pragma once
// A fresh data folder under /tmp for each test; everything global is put back afterwards.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Preferences.h"

namespace engine {

class TempDataDir : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/storage-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        Paths::SetDataDir(dir_);
        Preferences::Reset();
    }
    void TearDown() override {
        Files::SetWriteFaultForTests(nullptr);
        Preferences::Reset();
        Paths::SetDataDir({});
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
};

}  // namespace engine
