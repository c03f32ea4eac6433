// The browser's entry: the same game as the desktop one, driven by the page's frame callback
// instead of a loop, with saves in the browser's storage and content packed beside the page.
#include <emscripten.h>
#include <emscripten/heap.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/GameLoop.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"

namespace {

// Where the page mounts the browser's persistent storage before main runs (see web/pre.js).
constexpr const char* kSaveDir = "/persist";

std::unique_ptr<app::GameLoop> gLoop;
std::string gReply;  // the text last handed to the page

void finished(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    EM_ASM(
        {
            if (Module.onGameExit) Module.onGameExit($0);
        },
        status);
}

void frameCallback(void*) {
    if (gLoop->frame()) return;
    emscripten_cancel_main_loop();
    const int status = gLoop->finish();
    finished(status);
}

}  // namespace

// What the page and its tests may ask of the running game.
extern "C" {

/// The running state as JSON: scene, steps so far, mean step time, heap in use and reserved.
EMSCRIPTEN_KEEPALIVE const char* lanefighter_state() {
    if (!gLoop) return "{}";
    auto& eng = gLoop->engine();
    const struct mallinfo heap = mallinfo();
    char buf[256];
    std::snprintf(
        buf, sizeof buf,
        "{\"scene\":\"%s\",\"steps\":%ld,\"stepMs\":%.4f,\"heapUsed\":%zu,\"heapSize\":%zu}",
        eng.activeScene() ? eng.activeScene()->name().c_str() : "", gLoop->steps(),
        gLoop->meanStepMs(), static_cast<size_t>(heap.uordblks), emscripten_get_heap_size());
    gReply = buf;
    return gReply.c_str();
}

/// Every saved key and value, as a JSON object.
EMSCRIPTEN_KEEPALIVE const char* lanefighter_prefs() {
    gReply = "{";
    if (gLoop) {
        for (auto& [key, value] : gLoop->engine().prefs().entries()) {
            if (gReply.size() > 1) gReply += ',';
            gReply += '"';
            for (char c : key) {
                if (c == '"' || c == '\\') gReply += '\\';
                if (static_cast<unsigned char>(c) >= 0x20) gReply += c;
            }
            gReply += "\":" + std::to_string(value);
        }
    }
    gReply += '}';
    return gReply.c_str();
}

/// Where the button at an object path is, in the canvas's drawable pixels, and whether it is held
/// down, as JSON {"x","y","w","h","width","height","pressed"} (width and height: the drawable
/// size); "null" when there is no such button or it is hidden.
EMSCRIPTEN_KEEPALIVE const char* lanefighter_locate(const char* path) {
    gReply = "null";
    if (!gLoop || !path) return gReply.c_str();
    auto& eng = gLoop->engine();
    engine::GameObject* obj = eng.find(path);
    engine::Button* b = obj ? obj->getComponent<engine::Button>() : nullptr;
    if (!b || !b->isActiveAndEnabled()) return gReply.c_str();
    const engine::Rect r = engine::UISystem::bounds(*b);
    const engine::Vec2 lo = eng.renderer().canvasToPixels(r.center - r.size * 0.5f);
    const engine::Vec2 hi = eng.renderer().canvasToPixels(r.center + r.size * 0.5f);
    const engine::Vec2 out = eng.video().outputSize();
    char buf[192];
    std::snprintf(buf, sizeof buf,
                  "{\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f,\"width\":%.0f,\"height\":%.0f,"
                  "\"pressed\":%s}",
                  std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x),
                  std::abs(hi.y - lo.y), out.x, out.y, b->pressed() ? "true" : "false");
    gReply = buf;
    return gReply.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    std::string error;
    auto options = app::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "lanefighter: %s\n", error.c_str());
        finished(1);
        return 1;
    }
    if (options->dataDir.empty()) options->dataDir = kSaveDir;

    int status = 0;
    gLoop = app::GameLoop::start(*options, status);
    if (!gLoop) {
        finished(status);
        return status;
    }
    if (options->headless) {
        // Nothing to show: run flat out, as the desktop does, rather than at the display's rate.
        while (gLoop->frame()) {
        }
        status = gLoop->finish();
        finished(status);
        return status;
    }
    // The browser calls us once per display frame; main returns and the runtime stays.
    emscripten_set_main_loop_arg(frameCallback, nullptr, 0, false);
    return 0;
}
