// The browser's entry: the same game as the desktop one, driven by the page's frame callback
// instead of a loop, with saves in the browser's storage and content packed beside the page.
#include <emscripten.h>
#include <emscripten/heap.h>
#include <emscripten/html5.h>
#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/DrawingScale.h"
#include "app/GameLoop.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/backend/VideoBackend.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalPurchaseService.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/GameSession.h"

namespace {

// Where the page mounts the browser's persistent storage before main runs (see web/pre.js).
constexpr const char* kSaveDir = "/persist";

std::unique_ptr<app::GameLoop> gLoop;
std::string gReply;  // the text last handed to the page: valid until the next call
std::string gScene;  // the screen the page was last told of
app::DrawingScale gScale;
double gCssWidth = 0, gCssHeight = 0, gScreenRatio = 0;  // what gScale was chosen for
double gLastFrameAt = 0;

const char* reply(const nlohmann::json& j) {
    gReply = j.dump();
    return gReply.c_str();
}

void finished(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    EM_ASM(
        {
            if (Module.onGameExit) Module.onGameExit($0);
        },
        status);
}

/// The canvas draws gScale's ratio of pixels to its CSS pixels: the page (web/pre.js) shows SDL
/// that ratio as the screen's, and a resize makes SDL size the canvas again.
void useRatio(double ratio, bool resize) {
    EM_ASM(
        {
            Module.drawingRatio = $0;
            if ($1) window.dispatchEvent(new Event('resize'));
        },
        ratio, resize);
}

/// The ratio for the page's size now; a new size or screen starts again from the cap.
void fitDrawing(bool resize) {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    const double screen = EM_ASM_DOUBLE({ return Module.screenRatio(); });
    if (w == gCssWidth && h == gCssHeight && screen == gScreenRatio) return;
    gCssWidth = w;
    gCssHeight = h;
    gScreenRatio = screen;
    useRatio(gScale.choose(w, h, screen), resize);
}

void paceDrawing() {
    const double now = emscripten_get_now();
    if (gLastFrameAt > 0 && gScale.frame(now - gLastFrameAt)) {
        useRatio(gScale.ratio(), true);
        engine::Log::info(fmt::format("frames run long: drawing at {:.2f} pixels to the CSS pixel",
                                      gScale.ratio()));
    }
    gLastFrameAt = now;
    fitDrawing(true);
}

/// Tells the page when the game has changed screens, and whether the new one is a battle.
void reportScreen() {
    const engine::Scene* scene = gLoop->engine().activeScene();
    const std::string name = scene ? scene->name() : "";
    if (name == gScene) return;
    gScene = name;
    EM_ASM(
        {
            if (Module.onScreenChange) Module.onScreenChange(UTF8ToString($0), !!$1);
        },
        name.c_str(), gLoop->session().inBattle());
}

void frameCallback(void*) {
    if (gLoop->frame()) {
        reportScreen();
        paceDrawing();
        return;
    }
    emscripten_cancel_main_loop();
    const int status = gLoop->finish();
    finished(status);
}

/// A page out of view gets no frames, so it pauses here and now (the game, its sound) rather than
/// at the next frame, and stores the progress at once, as a phone may end the page from there.
/// Coming back needs nothing: the next frame sees the window shown again and resumes.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (gLoop && event->hidden) {
        gLoop->engine().setAppPaused(true);
        gLoop->engine().prefs().save();
        EM_ASM({
            if (Module.storeProgress) Module.storeProgress();
        });
    }
    return EM_FALSE;
}

/// A button of the local services' own screens, in canvas units, while it can be pressed.
std::optional<engine::Rect> serviceButton(engine::Engine& eng, const std::string& name) {
    auto& services = eng.services();
    if (auto* store = dynamic_cast<engine::LocalPurchaseService*>(&services.purchases());
        store && store->sheetProduct()) {
        if (name == "store.buy") return engine::LocalPurchaseService::kBuy;
        if (name == "store.cancel") return engine::LocalPurchaseService::kCancel;
    }
    if (auto* ads = dynamic_cast<engine::LocalAdService*>(&services.ads());
        ads && name == "ads.close" && ads->screen() != engine::LocalAdService::Screen::None &&
        ads->closeAllowed())
        return engine::LocalAdService::closeRect(eng.renderer().screenInCanvas());
    return std::nullopt;
}

}  // namespace

// What the page and its tests may ask of the running game.
extern "C" {

/// The running state as JSON: scene, steps so far, mean step time, game time in seconds, whether
/// the game is paused for being out of view, heap in use and reserved, and the local ad on screen
/// ("video", "interstitial" or "") with the seconds its video has left.
EMSCRIPTEN_KEEPALIVE const char* lanefighter_state() {
    nlohmann::json j = nlohmann::json::object();
    if (gLoop) {
        auto& eng = gLoop->engine();
        const struct mallinfo heap = mallinfo();
        j = {{"scene", eng.activeScene() ? eng.activeScene()->name() : ""},
             {"steps", gLoop->steps()},
             {"stepMs", gLoop->meanStepMs()},
             {"time", eng.time().time},
             {"paused", eng.appPaused()},
             {"drawingRatio", gScale.ratio()},
             {"heapUsed", static_cast<size_t>(heap.uordblks)},
             {"heapSize", emscripten_get_heap_size()}};
        if (auto* ads = dynamic_cast<engine::LocalAdService*>(&eng.services().ads())) {
            const auto screen = ads->screen();
            j["ad"] = screen == engine::LocalAdService::Screen::Video          ? "video"
                      : screen == engine::LocalAdService::Screen::Interstitial ? "interstitial"
                                                                               : "";
            j["videoSecondsLeft"] = ads->videoSecondsLeft();
        }
    }
    return reply(j);
}

/// The browser's history back (a phone's back gesture on the page): the game's back key, which
/// closes the topmost panel or screen. Returns 1 when something takes it, 0 at the hub, where
/// nothing is left to close and the page may go back itself.
EMSCRIPTEN_KEEPALIVE int lanefighter_back() {
    if (!gLoop) return 0;
    auto& eng = gLoop->engine();
    // An ad or the store's sheet takes it too: it declines, or closes what may be closed.
    if (!eng.services().coversGame() && !eng.ui().takesKey(eng.ui().backKey)) return 0;
    for (auto type : {engine::InputEvent::Type::KeyDown, engine::InputEvent::Type::KeyUp}) {
        engine::InputEvent e;
        e.type = type;
        e.key = engine::Engine::kSystemBackKey;
        eng.queueEvent(e);
    }
    return 1;
}

/// Every saved key and value, as a JSON object.
EMSCRIPTEN_KEEPALIVE const char* lanefighter_prefs() {
    nlohmann::json j = nlohmann::json::object();
    if (gLoop)
        for (auto& [key, value] : gLoop->engine().prefs().entries()) j[key] = value;
    return reply(j);
}

/// Where the button at an object path is, in the canvas's drawable pixels, whether it is held down
/// and whether it takes presses, as JSON {"x","y","w","h","width","height","pressed",
/// "interactable"} (width and height: the drawable size); null when there is no such button or
/// it is hidden. "service:store.buy", "service:store.cancel" and "service:ads.close" name the
/// buttons on the local store's sheet and on an ad, while they can be pressed.
EMSCRIPTEN_KEEPALIVE const char* lanefighter_locate(const char* path) {
    if (!gLoop || !path) return reply(nullptr);
    auto& eng = gLoop->engine();
    std::optional<engine::Rect> box;
    bool pressed = false;
    bool interactable = true;
    const std::string name = path;
    if (name.rfind("service:", 0) == 0) {
        box = serviceButton(eng, name.substr(8));
    } else if (engine::GameObject* obj = eng.find(name)) {
        if (auto* b = obj->getComponent<engine::Button>(); b && b->isActiveAndEnabled()) {
            box = engine::UISystem::bounds(*b);
            pressed = b->pressed();
            interactable = b->interactable;
        }
    }
    if (!box) return reply(nullptr);
    const engine::Vec2 lo = eng.renderer().canvasToPixels(box->center - box->size * 0.5f);
    const engine::Vec2 hi = eng.renderer().canvasToPixels(box->center + box->size * 0.5f);
    const engine::Vec2 out = eng.video().outputSize();
    return reply({{"x", std::min(lo.x, hi.x)},
                  {"y", std::min(lo.y, hi.y)},
                  {"w", std::abs(hi.x - lo.x)},
                  {"h", std::abs(hi.y - lo.y)},
                  {"width", out.x},
                  {"height", out.y},
                  {"pressed", pressed},
                  {"interactable", interactable}});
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
    if (options->help) {
        std::printf("%s", app::usage().c_str());
        finished(0);
        return 0;
    }
    if (options->dataDir.empty()) options->dataDir = kSaveDir;

    // Before the window opens, so its first frame is drawn at the ratio it keeps.
    if (!options->headless) fitDrawing(false);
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
    // After SDL's own handler, which tells the next frame that the window is hidden.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    // The browser calls us once per display frame; main returns and the runtime stays.
    emscripten_set_main_loop_arg(frameCallback, nullptr, 0, false);
    return 0;
}
