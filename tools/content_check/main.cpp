// Checks a content folder the way the game does at start-up and lists every problem.
#include <cstdio>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: content_check CONTENT_DIR\n");
        return 1;
    }
    engine::Log::setEchoToStderr(false);
    app::EngineSetup setup;
    setup.contentDir = argv[1];
    std::string error;
    auto eng = app::makeEngine(setup, error);
    if (!eng) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    auto& c = eng->content();
    std::printf("content ok: %zu scenes, %zu templates, %zu sounds\n", c.sceneOrder().size(),
                c.templateNames().size(), c.clips().size());
    return 0;
}
