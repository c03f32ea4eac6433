#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace engine {

/// A fresh temporary folder per test, removed afterwards. Log lines stay off stderr unless
/// LF_PREFS_ECHO is set.
class PrefsTestDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "lf-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Log::setEchoToStderr(getenv("LF_PREFS_ECHO") != nullptr);
    }
    void TearDown() override {
        Log::setEchoToStderr(true);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string dbPath() const { return fs::join(dir_, "prefs.sqlite3"); }

    std::unique_ptr<SqlitePrefStore> openStore() {
        std::string error;
        auto store = SqlitePrefStore::open(dir_, &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    /// Every file of the save in the folder with its bytes (the empty lock file is no part of it).
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> out;
        for (auto& name : fs::listFiles(dir_, ""))
            if (name != "prefs.lock") out[name] = *fs::readText(fs::join(dir_, name));
        return out;
    }

    std::string dir_;
};

}  // namespace engine
