#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>

#include "app/GameLoop.h"
#include "app/Options.h"
#include "engine/io/FileSystem.h"
#include "game/bots/BattleStateHash.h"
#include "support/TempDir.h"

namespace {

const std::string kScripts = std::string(LF_CONTENT_DIR) + "/../tests/scripts/";

// A battle recorded with the desktop build replays to the state it was recorded in: here, and
// under node in the web build's tests, so the same seed and input play the same battle on both
// (the random source, the arithmetic, the order things happen in). scripts/record-battle.sh made
// the recording and the state hash it ended on; a change meant to change battles re-records.
TEST(RecordedBattle, ReplaysToTheStateItWasRecordedIn) {
    auto expected = engine::fs::readText(kScripts + "recorded_battle.hash");
    ASSERT_TRUE(expected);
    testsupport::TempDir data;
    app::Options o;
    o.headless = true;
    o.autoplay = true;  // recorded with the bot at the controls: it plays the replay too
    o.script = kScripts + "recorded_battle.txt";
    o.contentDir = LF_CONTENT_DIR;
    o.dataDir = data.path();
    int status = -1;
    std::unique_ptr<app::GameLoop> loop = app::GameLoop::start(o, status);
    ASSERT_TRUE(loop) << "status " << status;
    while (loop->frame()) {
    }
    EXPECT_EQ(loop->finish(), 0);
    char hash[40];
    std::snprintf(hash, sizeof hash, "state_hash=%016" PRIx64,
                  game::battleStateHash(loop->engine()));
    EXPECT_EQ(hash, expected->substr(0, expected->find('\n')))
        << "after " << loop->steps()
        << " frames; a change meant to change battles re-records "
           "with scripts/record-battle.sh";
    EXPECT_EQ(loop->steps(), 3000);
}

}  // namespace
