#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

// The game leaves as soon as its saves are closed: what a run stored is there for the next one,
// folded into the database file, with no journal left beside it.
TEST(QuickExit, WhatARunStoredIsThereForTheNextOneAndTheJournalIsFoldedIn) {
    testsupport::TempDir data;
    data.write("mute.txt", "wait 2.1\nclick Canvas/Camera_Music\nquit\n");
    for (const char* workers : {"--workers 0", "--workers 2"}) {
        SCOPED_TRACE(workers);
        std::filesystem::remove_all(data.file("save"));
        const std::string common =
            std::string(" --headless --fixed-dt ") + workers + " --data-dir " + data.file("save");
        auto first = testsupport::runGame(common + " --script " + data.file("mute.txt"));
        ASSERT_EQ(first.status, 0) << first.output;
        EXPECT_TRUE(std::filesystem::exists(data.file("save/prefs.sqlite3")));
        EXPECT_FALSE(std::filesystem::exists(data.file("save/prefs.sqlite3-wal")));
        auto second = testsupport::runGame(common + " --frames 1 --dump-prefs");
        ASSERT_EQ(second.status, 0) << second.output;
        EXPECT_NE(second.output.find("MUTE=1"), std::string::npos) << second.output;
    }
}

}  // namespace
