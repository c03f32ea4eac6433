/*
 * Plays a scripted shop visit in a fresh data directory and checks the log and the dumped balance.
 */
#include <gtest/gtest.h>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

TEST(StoreScript, ANewPlayerBuysGem3AndWatchesAVideo) {
    testsupport::TempDir data;
    auto run = [&] {
        return testsupport::runGame("--headless --fixed-dt --dump-prefs --data-dir " + data.path() +
                                    " --script " + std::string(LF_CONTENT_DIR) +
                                    "/../tests/scripts/store_and_video.txt");
    };
    auto r = run();
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Bought: 'gem3'"), std::string::npos) << r.output;
    // The starting 20 and the pack's 1100 make 1120; the remaining 50 must come from the rest of
    // the script.
    EXPECT_NE(r.output.find("TotalGem=1170\n"), std::string::npos) << r.output;
}

}  // namespace
