#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

using testsupport::Outcome;

Outcome lanefighter(const std::string& args) { return testsupport::runGame(args); }

const std::string kHeadless = " --headless --fixed-dt ";

TEST(AppRunTest, HelpListsTheFlagsAndABadFlagIsRefused) {
    Outcome help = lanefighter("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--headless", "--autoplay", "--level", "--seed", "--data-dir", "--fixed-dt",
                             "--screenshot", "--frames", "--fullscreen", "--script", "--content", "--dump-prefs"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
    Outcome bad = lanefighter("--jump-high");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("unknown option --jump-high"), std::string::npos);
}

TEST(AppRunTest, AHeadlessRunReachesHomeTwoSecondsAfterStart) {
    testsupport::TempDir data;
    Outcome early = lanefighter(kHeadless + "--frames 110 --data-dir " + data.path());
    EXPECT_EQ(early.status, 0);
    EXPECT_EQ(early.output.find("scene Home"), std::string::npos);
    Outcome r = lanefighter(kHeadless + "--frames 125 --data-dir " + data.path());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("scene Boot"), std::string::npos);
    EXPECT_NE(r.output.find("scene Home"), std::string::npos);
}

TEST(AppRunTest, ScriptsPressButtonsAndCheckScenes) {
    testsupport::TempDir data;
    data.write("toggle.txt", "wait 2.1\nexpect-scene Home\nclick Canvas/Camera_Music\nclick Canvas/MapButton\nwait 0.1\n"
                             "expect-scene Level\nquit\n");
    Outcome ok = lanefighter(kHeadless + "--dump-prefs --data-dir " + data.path() + " --script " + data.file("toggle.txt"));
    EXPECT_EQ(ok.status, 0) << ok.output;
    EXPECT_NE(ok.output.find("MUTE=1"), std::string::npos) << ok.output;

    data.write("wrong.txt", "wait 0.5\nexpect-scene Home\n");
    Outcome wrong = lanefighter(kHeadless + "--data-dir " + data.path() + " --script " + data.file("wrong.txt"));
    EXPECT_EQ(wrong.status, 3);
    EXPECT_NE(wrong.output.find("script line 2: expected scene \"Home\" but \"Boot\" is active"), std::string::npos);

    data.write("bad.txt", "wait\n");
    EXPECT_EQ(lanefighter(kHeadless + "--script " + data.file("bad.txt")).status, 1);
}

TEST(AppRunTest, WithoutADisplayTheGameSaysSoInsteadOfCrashing) {
    testsupport::TempDir data;
    Outcome r = testsupport::runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                        std::string(LF_APP_BINARY) + " --frames 2 --data-dir " + data.path());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
}

TEST(AppRunTest, BrokenContentStopsTheGameBeforeTheFirstFrame) {
    testsupport::TempDir dir;
    std::filesystem::copy(LF_CONTENT_DIR, dir.file("content"), std::filesystem::copy_options::recursive);
    dir.write("content/scenes/Home.json", R"({"objects": [{"name": "X", "components": [{"type": "Teleporter"}]}]})");
    Outcome r = lanefighter(kHeadless + "--frames 5 --content " + dir.file("content") + " --data-dir " + dir.file("data"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("scenes/Home.json at /objects/0/components/0/type: unknown component type \"Teleporter\""),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("scene Boot"), std::string::npos);
}

TEST(AppRunTest, ADamagedSaveIsKeptAsideAndTheGameStartsFresh) {
    testsupport::TempDir data;
    data.write("prefs.sqlite3", "this is not a database, but somebody's progress");
    Outcome r = lanefighter(kHeadless + "--frames 125 --dump-prefs --data-dir " + data.path());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("scene Home"), std::string::npos);
    bool kept = false;
    for (auto& e : std::filesystem::directory_iterator(data.path()))
        if (e.path().filename().string().find("prefs.sqlite3.damaged") == 0) kept = true;
    EXPECT_TRUE(kept) << r.output;
}

}  // namespace
