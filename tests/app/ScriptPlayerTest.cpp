// A script's screenshot shows the frame as it stands at its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptPlayer.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "support/TestGame.h"

namespace {

TEST(ScriptPlayer, AScreenshotIsTakenAtItsLineBeforeTheLinesAfterItAndBeforeAQuit) {
    auto eng = testsupport::bareEngine();
    auto& canvas = eng->createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.createChild("Go").addComponent<engine::Button>();
    std::vector<std::string> seen;
    int clicks = 0;
    eng->step(0.016f);

    app::ScriptPlayer script;
    std::string error;
    ASSERT_TRUE(
        script.load("screenshot before.png\nclick Canvas/Go\nscreenshot after.png\n"
                    "click Canvas/Go\nscreenshot last.png\nquit\n",
                    error))
        << error;
    script.onScreenshot = [&](const std::string& path) {
        seen.push_back(path + " after " + std::to_string(clicks) + " clicks");
    };
    script.onPress = [&](const std::string&) { ++clicks; };
    EXPECT_EQ(script.beforeFrame(*eng, error), app::ScriptPlayer::Result::Quit) << error;
    EXPECT_EQ(seen,
              (std::vector<std::string>{"before.png after 0 clicks", "after.png after 1 clicks",
                                        "last.png after 2 clicks"}));
}

}  // namespace
