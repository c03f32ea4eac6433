/*
 * Runs the whole game with chosen arguments and judges it by its exit status and printed output.
 * Across these tests status 0 is a normal end, 1 a refused command line or script or a run that
 * could not do as asked, 2 bad content and 3 a script expectation that failed. Saves and scripts
 * live in a TempDir made by each test, so one test's progress does not reach another. Scene
 * changes are read from the "scene NAME" lines of the output, whose presence, absence or order is
 * the usual proof.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/ui/UISystem.h"
#include "support/RunGame.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using testsupport::Outcome;

// Takes the command line as one string. Tests that need an empty argument or one with a space in
// it, such as "12 ", call runGame with a list instead.
Outcome lanefighter(const std::string& args) {
    return testsupport::runGame(args);
}

// The spaces at both ends let further options be joined on directly. No value follows --fixed-dt
// here, and the frame counts in these tests reckon with 60 frames a second.
const std::string kHeadless = " --headless --fixed-dt ";

TEST(AppRunTest, HelpListsTheFlagsAndABadFlagIsRefused) {
    Outcome help = lanefighter("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag :
         {"--headless", "--autoplay", "--level", "--seed", "--data-dir", "--fixed-dt",
          "--screenshot", "--frames", "--fullscreen", "--script", "--content", "--dump-prefs"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
    Outcome bad = lanefighter("--jump-high");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("unknown option --jump-high"), std::string::npos);
}

// The two runs bracket the change of scene: 110 frames are 1.83 s, still too early for Home, and
// 125 frames are 2.08 s, just past it.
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
    // The first wait outlasts the two seconds before Home, so both clicks find their buttons. The
    // music click shows up later as MUTE=1 in the dumped preferences, and the map click has 0.1 s
    // to bring up Level.
    data.write(
        "toggle.txt",
        "wait 2.1\nexpect-scene Home\nclick Canvas/Camera_Music\nclick Canvas/MapButton\nwait 0.1\n"
        "expect-scene Level\nquit\n");
    Outcome ok = lanefighter(kHeadless + "--dump-prefs --data-dir " + data.path() + " --script " +
                             data.file("toggle.txt"));
    EXPECT_EQ(ok.status, 0) << ok.output;
    EXPECT_NE(ok.output.find("MUTE=1"), std::string::npos) << ok.output;

    // After half a second Boot is still active, so the expectation on the script's second line
    // fails. That is a script that ran and was disappointed, hence status 3.
    data.write("wrong.txt", "wait 0.5\nexpect-scene Home\n");
    Outcome wrong = lanefighter(kHeadless + "--data-dir " + data.path() + " --script " +
                                data.file("wrong.txt"));
    EXPECT_EQ(wrong.status, 3);
    EXPECT_NE(wrong.output.find("script line 2: expected scene \"Home\" but \"Boot\" is active"),
              std::string::npos);

    // A wait without its number is refused as a malformed script, which gives 1 and not 3.
    data.write("bad.txt", "wait\n");
    EXPECT_EQ(lanefighter(kHeadless + "--script " + data.file("bad.txt")).status, 1);
}

TEST(AppRunTest, BadCommandLinesAndScriptsAreRefusedWithAReason) {
    testsupport::TempDir dir;
    struct Case {
        std::vector<std::string> args;
        const char* script;  // written to the script file when not null
        const char* says;
    };
    // One path serves all the script cases; the loop rewrites the file before each run that needs
    // it.
    const std::string script = dir.file("s.txt");
    const std::string data = dir.file("data");
    // Another folder's save, which no output may replace.
    const std::string save = dir.file("elsewhere/prefs.sqlite3.bak");
    // The explicit length of 16 keeps the zero byte that ends the SQLite header; built from the
    // literal alone, the string would stop before it.
    dir.write("elsewhere/prefs.sqlite3.bak", std::string("SQLite format 3\0", 16) + "pages");
    const Case cases[] = {
        {{"--fixed-dt", "nan"}, nullptr, "--fixed-dt takes seconds"},
        {{"--fixed-dt", "inf"}, nullptr, "--fixed-dt takes seconds"},
        {{"--fixed-dt", "0.01s"}, nullptr, "--fixed-dt takes seconds"},
        {{"--size", "1000x600junk"}, nullptr, "--size takes WIDTHxHEIGHT"},
        {{"--size", "x600"}, nullptr, "--size takes WIDTHxHEIGHT"},
        {{"--frames", "12 "}, nullptr, "--frames takes"},
        {{"--data-dir", ""}, nullptr, "--data-dir needs a path"},
        {{"--script", dir.path()}, nullptr, "is a folder"},
        {{"--script", "/dev/zero"}, nullptr, "is larger than"},
        {{"--script", script}, "wait nan\n", "script line 1: wait needs a number"},
        {{"--script", script}, "wait 1e40\n", "script line 1: wait needs a number"},
        {{"--script", script}, "frame 0\n", "script line 1: frame needs a frame number"},
        {{"--script", script}, "key J sideways\n", "script line 1: key needs NAME down|up"},
        {{"--script", script}, "pointer 0 down inf 2\n", "pointer needs ID down|up X Y"},
        {{"--script", script}, "wait 1\nseed 4\n", "script line 2: seed belongs before"},
        {{"--script", script}, "pad-axis LeftX 2\n", "script line 1: pad-axis needs NAME"},
        {{"--fixed-dt", "-0.1"}, nullptr, "--fixed-dt takes seconds between 0 and 1"},
        {{"--script", script}, "key Nope down\n", "script line 1: no key is named \"Nope\""},
        {{"--script", script}, "key space down\n", "no key is named \"space\""},
        {{"--script", script}, "pad Left down\n", "no pad button is named \"Left\""},
        {{"--script", script}, "pad-axis Wheel 0.5\n", "no pad axis is named \"Wheel\""},
        // Nothing the run writes lands in the save folder or over a save.
        {{"--data-dir", data, "--record", data + "/input.txt"}, nullptr, "inside the save folder"},
        {{"--data-dir", data, "--frame-log", dir.file("data/../data/log")},
         nullptr,
         "inside the save folder"},
        {{"--data-dir", data, "--record", save}, nullptr, "is a saved game"},
        {{"--record", "/dev/full"}, nullptr, "cannot record: cannot write /dev/full"},
        {{"--screenshot", dir.file("shot.png")}, nullptr, "screenshots need a window"},
        {{"--script", script}, "screenshot shot.png\n", "screenshots need a window"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (auto& a : c.args) shown += "[" + a + "] ";
        // Names the arguments in brackets, so a failure in the loop shows which row it came from
        // and a trailing space stays visible.
        SCOPED_TRACE(shown + (c.script ? c.script : ""));
        if (c.script) dir.write("s.txt", c.script);
        // Should a bad argument be accepted after all, three frames bring the run to an end
        // instead of leaving it going.
        std::vector<std::string> args{"--headless", "--frames", "3"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome r = testsupport::runGame(args);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // A refusal has to come before the first scene loads, not merely end in the right status.
        EXPECT_EQ(r.output.find("scene Boot"), std::string::npos) << "the game started anyway";
    }
}

TEST(AppRunTest, ARecordingReplaysTheRunExactly) {
    testsupport::TempDir dir;
    // Where the home screen's map button is, as a pointer would find it.
    testsupport::TestGame game;
    // This game runs inside the test only to measure the button; the point is then used in a
    // separate run, which relies on both laying out the canvas alike. The 2.2 s take it past Boot
    // to Home.
    ASSERT_TRUE(game.ok()) << game.error();
    game.start();
    game.seconds(2.2f);
    auto* map = game.find("Canvas/MapButton");
    ASSERT_NE(map, nullptr);
    const engine::Vec2 at = engine::UISystem::bounds(*map->getComponent<engine::Button>()).center;
    const std::string point = std::to_string(at.x) + " " + std::to_string(at.y);
    // Touch the map button, go back with the key, leave the window for a while and quit.
    dir.write("played.txt",
              "seed 9\nwait 2.2\npointer 1 down " + point + "\nwait 0.05\npointer 1 up " + point +
                  "\nwait 0.5\nkey Escape down\nwait 0.05\nkey Escape up\n" +
                  "wait 0.5\nfocus lost\nwait 0.3\nfocus gained\nwait 0.2\npad A down\n" +
                  "wait 0.05\npad A up\npad-axis LeftX -0.5\nwait 0.2\nquit\n");
    Outcome played =
        testsupport::runGame({"--headless", "--stats", "--data-dir", dir.file("a"), "--script",
                              dir.file("played.txt"), "--record", dir.file("rec.txt")});
    ASSERT_EQ(played.status, 0) << played.output;
    // The first Home must precede Level, and a second one must follow it, so the search for the
    // return starts at Level's position.
    const auto home = played.output.find("scene Home");
    const auto level = played.output.find("scene Level");
    ASSERT_NE(level, std::string::npos) << played.output;
    EXPECT_NE(played.output.find("scene Home", level), std::string::npos) << "back from the map";
    EXPECT_LT(home, level);

    auto recorded = engine::fs::readText(dir.file("rec.txt"));
    ASSERT_TRUE(recorded);
    // The newline on both sides makes each entry match a whole line, not part of a longer one.
    for (const char* line :
         {"\nseed 9\n", "\nfixed-dt 0.0166666675\n", "\npointer 1 down ", "\npointer 1 up ",
          "\nkey Escape down\n", "\nfocus lost\n", "\nfocus gained\n", "\npad A down\n",
          "\npad-axis LeftX -0.5\n", "\nquit\n"})
        EXPECT_NE(recorded->find(line), std::string::npos) << line << " in\n" << *recorded;
    // The recorder writes the moments of input as frame numbers, so the script's waits must not
    // reappear.
    EXPECT_EQ(recorded->find("wait"), std::string::npos) << "frames, not seconds";

    // The replay gets a fresh save folder, so nothing stored by the first run can influence it,
    // and its seed comes from the recording.
    Outcome replayed = testsupport::runGame(
        {"--headless", "--stats", "--data-dir", dir.file("b"), "--script", dir.file("rec.txt")});
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    // Cuts out the statistics, from the last "frames=" to the end.
    auto tail = [](const std::string& out) { return out.substr(out.rfind("frames=")); };
    // Joins the scene lines in order into one text such as "scene Boot;scene Home;", so a single
    // comparison covers which scenes came and in what order.
    auto scenes = [](const std::string& out) {
        std::string s;
        for (size_t at = out.find("scene "); at != std::string::npos;
             at = out.find("scene ", at + 1))
            s += out.substr(at, out.find('\n', at) - at) + ";";
        return s;
    };
    EXPECT_EQ(scenes(replayed.output), scenes(played.output));
    // Same number of frames, same world at the end.
    const std::string a = tail(played.output), b = tail(replayed.output);
    // Only the frame count, up to the first space, and the part from "state_hash=" on are
    // compared; what the statistics print between them may differ.
    EXPECT_EQ(a.substr(0, a.find(' ')), b.substr(0, b.find(' ')));
    EXPECT_EQ(a.substr(a.find("state_hash=")), b.substr(b.find("state_hash=")));
}

TEST(AppRunTest, WithoutADisplayTheGameSaysSoInsteadOfCrashing) {
    testsupport::TempDir data;
    // Without --headless the run wants a window, and the second list names the environment
    // variables that would lead it to a display.
    Outcome r = testsupport::runGame({"--frames", "2", "--data-dir", data.path()},
                                     {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
}

TEST(AppRunTest, BrokenContentStopsTheGameBeforeTheFirstFrame) {
    testsupport::TempDir dir;
    // The real content is copied first, so that one broken scene is the only difference and the
    // original stays untouched.
    std::filesystem::copy(LF_CONTENT_DIR, dir.file("content"),
                          std::filesystem::copy_options::recursive);
    dir.write("content/scenes/Home.json",
              R"({"objects": [{"name": "X", "components": [{"type": "Teleporter"}]}]})");
    Outcome r = lanefighter(kHeadless + "--frames 5 --content " + dir.file("content") +
                            " --data-dir " + dir.file("data"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("scenes/Home.json at /objects/0/components/0/type: unknown component "
                            "type \"Teleporter\""),
              std::string::npos)
        << r.output;
    // Home is not the first scene, yet its fault must be reported before Boot appears: content is
    // checked up front, not when a scene is entered.
    EXPECT_EQ(r.output.find("scene Boot"), std::string::npos);
}

TEST(AppRunTest, WhatARunCannotDoAsAskedEndsItWithAFailure) {
    testsupport::TempDir dir;
    std::filesystem::copy(LF_CONTENT_DIR, dir.file("content"),
                          std::filesystem::copy_options::recursive);
    std::string settings = *engine::fs::readText(dir.file("content/settings.json"));
    const std::string good = "\"localAds.loadSeconds\": \"1.5\"";
    // The replacement below needs this text to be there; with npos as its position, replace would
    // throw.
    ASSERT_NE(settings.find(good), std::string::npos);
    settings.replace(settings.find(good), good.size(), "\"localAds.loadSeconds\": \"soon\"");
    dir.write("content/settings.json", settings);
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    // The same bad value comes in two ways: from the content folder it counts as bad content and
    // gives 2, from --setting as a bad command line and gives 1. Writes to /dev/full fail as on a
    // full disk, so that run must not end with 0.
    const Case cases[] = {
        {"--level 51", 1, "there is no level 51: the campaign has levels 1 to 50"},
        {"--frame-log /dev/full", 1, "the frame log /dev/full is incomplete"},
        {"--content " + dir.file("content"), 2, "(from settings.json /services/localAds"},
        {"--setting localAds.loadSeconds=soon", 1, "(from --setting localAds.loadSeconds)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r =
            lanefighter(kHeadless + "--frames 30 --data-dir " + dir.file("data") + " " + c.args);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

TEST(AppRunTest, ADamagedSaveIsKeptAsideAndTheGameStartsFresh) {
    testsupport::TempDir data;
    // The text lacks the SQLite header, so the file cannot be opened as a database.
    data.write("prefs.sqlite3", "this is not a database, but somebody's progress");
    Outcome r = lanefighter(kHeadless + "--frames 125 --dump-prefs --data-dir " + data.path());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("scene Home"), std::string::npos);
    bool kept = false;
    // Finding the text at position 0 makes this a prefix test, which leaves the rest of the kept
    // file's name open.
    for (auto& e : std::filesystem::directory_iterator(data.path()))
        if (e.path().filename().string().find("prefs.sqlite3.damaged") == 0) kept = true;
    EXPECT_TRUE(kept) << r.output;
}

}  // namespace
