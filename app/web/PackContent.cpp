// A build step of the page: reads and checks the content folder whole, as a start does, and
// writes it as one pack (engine::Content::pack) for the page to take in before its first frame.
// Broken content fails the build with the problems a start would show.
//   node pack_content.js CONTENT_DIR OUT_FILE
#include <cstdio>
#include <string>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/io/FileSystem.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pack_content CONTENT_DIR OUT_FILE\n");
        return 1;
    }
    app::EngineSetup setup;
    setup.contentDir = argv[1];
    std::string error;
    auto engine = app::makeEngine(setup, error);
    if (!engine) {
        std::fprintf(stderr, "pack_content: %s\n", error.c_str());
        return 2;
    }
    std::vector<uint8_t> pack;
    if (!engine->content().pack(pack, error) ||
        !engine::fs::replaceFile(argv[2], std::string(pack.begin(), pack.end()), &error)) {
        std::fprintf(stderr, "pack_content: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
