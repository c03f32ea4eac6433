/*
 * Checks file listing and whole-file reading against a real temporary folder that each test fills
 * for itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "support/TempDir.h"

namespace {

using Files = std::vector<std::string>;

TEST(FileSystem, ListFilesGivesSortedPathsBelowTheFolderHoweverItIsSpelled) {
    testsupport::TempDir dir;
    dir.write("b.json", "{}");
    dir.write("a/deep/c.json", "{}");
    dir.write("a/d.svg", "<svg/>");
    dir.write("a/e.json.bak", "");
    // "a/deep/c.json" sorts before "b.json". The .svg file is left out, and so is "e.json.bak",
    // because the extension has to end the name.
    const Files expected{"a/deep/c.json", "b.json"};
    for (const std::string& spelled : {dir.path(), dir.path() + "/", dir.path() + "/./a/.."})
        EXPECT_EQ(engine::fs::listFiles(spelled, ".json"), expected) << spelled;
    EXPECT_EQ(engine::fs::listFiles(dir.file("a"), ".svg"), Files{"d.svg"});
    EXPECT_TRUE(engine::fs::listFiles(dir.file("missing"), ".json").empty());
}

TEST(FileSystem, ReadTextGivesTheWholeFileByteForByte) {
    testsupport::TempDir dir;
    // A reader that stopped at the NUL would return 3 bytes of the 70000, and one that trimmed
    // line ends would lose the last.
    std::string bytes(70000, 'x');
    bytes[3] = '\0';
    bytes[69999] = '\n';
    dir.write("big.bin", bytes);
    dir.write("empty.txt", "");
    EXPECT_EQ(engine::fs::readText(dir.file("big.bin")), bytes);
    // An empty file is a successful read of no bytes, unlike the missing file below, whose result
    // tests false and fills in the error.
    EXPECT_EQ(engine::fs::readText(dir.file("empty.txt")), std::string());
    std::string error;
    EXPECT_FALSE(engine::fs::readText(dir.file("nope.txt"), &error));
    EXPECT_NE(error.find("nope.txt"), std::string::npos);
}

}  // namespace
