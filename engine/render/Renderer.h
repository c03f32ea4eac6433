#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/VideoBackend.h"
#include "engine/core/Math.h"
#include "engine/render/ScreenEffects.h"
#include "engine/render/ScreenSprites.h"

namespace engine {

class Content;
class Engine;
struct ContentError;
class GameObject;
class VideoBackend;
struct SpriteAsset;

/// Draws the world through the main camera into the letterboxed view of the window, then the UI
/// canvases and overlays over the whole window (anchored controls reach into the bars), with a
/// quiet backdrop in the bars. A portrait window shows only a request to turn the screen.
class Renderer {
public:
    /// What the objects under these roots draw (they need not be live): world sprites through
    /// the first camera among them, UI images at the canvas scale, and what components may put
    /// on their renderers; those on switched-off objects marked hidden.
    [[nodiscard]] static ScreenSprites spritesOf(const std::vector<const GameObject*>& roots);

    Renderer(Engine& engine, VideoBackend& backend) : engine_(engine), backend_(&backend) {}
    /// Draws through another backend from now on (the window, once it opened).
    void useBackend(VideoBackend& backend) { backend_ = &backend; }

    /// What fills the bars beside the view, and what a portrait screen shows. Without a sprite
    /// the bars take a dark shade of the camera's background.
    struct Screen {
        const SpriteAsset* backdrop = nullptr;
        const SpriteAsset* portraitIcon = nullptr;
        std::string portraitMessage = "Turn your phone";
    };
    void setScreen(Screen s) { screen_ = std::move(s); }
    /// Reads the screen from content settings: "letterbox" and "portraitIcon" (sprites) and
    /// "portraitMessage"; a sprite that does not exist is a content error.
    void configure(const Content& content, std::vector<ContentError>& errors);
    [[nodiscard]] const Screen& screen() const { return screen_; }

    void render();

    /// The view inside the window, in pixels (the largest rectangle of the camera's aspect).
    [[nodiscard]] Rect viewport() const;
    [[nodiscard]] Vec2 canvasToPixels(Vec2 canvas) const;
    [[nodiscard]] Vec2 pixelsToCanvas(Vec2 px) const;
    [[nodiscard]] float canvasScale() const;
    /// Canvas units the whole window shows: 1000 x 600, or wider (or taller) with bars.
    [[nodiscard]] Vec2 visibleCanvas() const;
    /// Taller than wide: the game waits for the screen to turn.
    [[nodiscard]] bool portrait() const;

    /// Drawing in canvas units, for overlays.
    void drawCanvasRect(const Rect& r, Color c);
    void drawCanvasSprite(const SpriteAsset& s, const Rect& r, Color tint);
    void drawCanvasText(const std::string& text, const Rect& r, float fontSize, Color c,
                        bool outline = true, TextAlign align = TextAlign::Center);
    /// The whole window in canvas units: the view's 1000 x 600 and the letterbox bars beside it.
    [[nodiscard]] Rect screenInCanvas() const;

    /// Overlays drawn after the UI every frame, over the whole window (ad and purchase screens);
    /// returns a handle.
    int addOverlay(std::function<void(Renderer&)> draw);
    void removeOverlay(int handle);

    /// Draw order of a UI object in the last frame: higher is on top.
    [[nodiscard]] long uiDrawRank(const GameObject& obj) const;
    /// Number of sprites and widgets drawn last frame.
    [[nodiscard]] int lastDrawCount() const { return drawCount_; }
    /// Hit-stop, shake, floating texts, recoil and bursts: drawn on top of the world, never
    /// moving anything in it.
    [[nodiscard]] ScreenEffects& effects() { return effects_; }
    /// When the first frame was handed to the window (unset before).
    [[nodiscard]] std::chrono::steady_clock::time_point firstPresent() const {
        return firstPresent_;
    }

private:
    void drawWorld();
    void drawEffects(Vec2 camera, float ppu, Vec2 shakePx);
    void drawUi();
    void drawUiTree(GameObject& obj, long& rank, long base, Color tint);
    void drawBars(const Rect& view, Color background);
    void drawPortrait();
    void drawFocus();

    Engine& engine_;
    VideoBackend* backend_;
    std::unordered_map<const GameObject*, long> uiRank_;
    std::vector<std::pair<int, std::function<void(Renderer&)>>> overlays_;
    int nextOverlay_ = 1;
    Screen screen_;
    int drawCount_ = 0;
    // The view is worked out once per drawn frame; between frames it is computed on demand.
    bool drawing_ = false;
    Rect frameViewport_;
    std::chrono::steady_clock::time_point firstPresent_{};
    ScreenEffects effects_;
    struct WorldDraw {
        const SpriteAsset* sprite;
        SpriteDraw draw;
    };
    // The world as drawn this frame: every sprite is announced to the backend before any is drawn.
    std::vector<WorldDraw> frameWorld_;
};

}  // namespace engine
