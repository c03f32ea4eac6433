// A script's screenshot shows the frame as it stands at its line: the lines above it have taken
// effect, the lines below it wait for the next frame, and one just before a quit is still taken.
#include <gtest/gtest.h>

#include <string>

#include "app/ScriptPlayer.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "support/TestGame.h"

namespace {

TEST(ScriptPlayer, AScreenshotEndsItsFramesLinesAndComesBeforeAQuit) {
    auto eng = testsupport::bareEngine();
    auto& canvas = eng->createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.createChild("Go").addComponent<engine::Button>();
    eng->step(0.016f);

    app::ScriptPlayer script;
    std::string error;
    ASSERT_TRUE(
        script.load("click Canvas/Go\nscreenshot first.png\nclick Canvas/Go\n"
                    "screenshot last.png\nquit\n",
                    error))
        << error;
    int clicks = 0;
    script.onPress = [&](const std::string&) { ++clicks; };
    struct Frame {
        app::ScriptPlayer::Result result;
        int clicks;
        const char* shot;
    };
    using R = app::ScriptPlayer::Result;
    for (const Frame& f : {Frame{R::Continue, 1, "first.png"}, Frame{R::Continue, 2, "last.png"},
                           Frame{R::Quit, 2, ""}}) {
        EXPECT_EQ(script.beforeFrame(*eng, error), f.result) << error;
        EXPECT_EQ(clicks, f.clicks);
        EXPECT_EQ(script.takeScreenshotRequest(), f.shot);
        eng->step(0.016f);
        script.afterFrame(0.016f);
    }
}

}  // namespace
