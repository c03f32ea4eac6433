#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/VideoBackend.h"
#include "engine/backend/sdl/SdlEventMapper.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace engine {

class SdlDrawList;
class SdlGamepad;
class SdlRasterizer;
class SdlReadyCopies;
class Workers;
class SdlSpriteCache;
class SdlTextRenderer;

/// The desktop and phone window: SDL2 renderer, SDL_image art, SDL_ttf text.
/// Every position it takes or reports is in drawable pixels, so high-DPI screens stay sharp.
class SdlVideoBackend final : public VideoBackend {
public:
    struct Options {
        std::string title;  ///< the window's title, from the app
        int width = 1000;
        int height = 600;
        bool fullscreen = false;
        bool vsync = true;
        /// Bold face for text; empty picks DejaVu Sans Bold (or DejaVu Sans).
        std::string fontPath;
        /// Face for text drawn with bold off; empty picks fontPath when that is given, else
        /// DejaVu Sans.
        std::string regularFontPath;
        /// No window on screen (tests).
        bool hidden = false;
        /// "gl", "software", or "auto": the faster of the two on this machine.
        std::string renderer = "auto";
        /// Where rasters are made; nullptr: on the frame loop, as they are needed.
        Workers* workers = nullptr;
        /// Rasters asked for before the window opened (made with workers); nullptr: a new one.
        std::shared_ptr<SdlRasterizer> rasterizer;
    };

    /// Returns nullptr and sets error (when given) if there is no display or no renderer.
    static std::unique_ptr<SdlVideoBackend> create(const Options& options, std::string* error);
    ~SdlVideoBackend() override;
    SdlVideoBackend(const SdlVideoBackend&) = delete;
    SdlVideoBackend& operator=(const SdlVideoBackend&) = delete;

    [[nodiscard]] bool headless() const override { return false; }
    void pollEvents(std::vector<InputEvent>& out) override;
    [[nodiscard]] Vec2 outputSize() const override;
    [[nodiscard]] float refreshRate() const override;
    [[nodiscard]] long framesShown() const override { return presents_; }

    /// Also clears the clip rectangle.
    void prepareSprite(const SpriteAsset& sprite, Vec2 pixelSize, bool largeToo) override;
    bool spritesPrepared() const override;
    void aboutToDraw(const SpriteAsset& sprite, Vec2 pixelSize) override;
    void beginFrame(Color clear) override;
    void drawSprite(const SpriteAsset& sprite, const SpriteDraw& draw) override;
    void fillRect(const Rect& px, Color color) override;
    void drawText(std::string_view utf8, const TextDraw& draw) override;
    void setClip(const Rect& px) override;
    void endFrame() override;

    /// Saves the frame finished by the last endFrame (not one in progress).
    bool saveScreenshot(const std::string& path, std::string& error) override;
    void setFullscreen(bool on) override;
    [[nodiscard]] bool fullscreen() const override;
    [[nodiscard]] bool supportsWindowed() const override;
    void openURL(const std::string& url) override;
    void rumble(float strength, float seconds) override;

    /// Name of the SDL render driver in use ("opengl", "software"...).
    [[nodiscard]] std::string rendererName() const;

private:
    SdlVideoBackend() = default;
    void dropTextures();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoInit_ = false;
    std::unique_ptr<Workers> ownWorkers_;  // in-line, when none were given
    std::shared_ptr<SdlRasterizer> rasterizer_;
    std::unique_ptr<SdlSpriteCache> sprites_;
    std::unique_ptr<SdlReadyCopies> ready_;  // software renderer only
    std::unique_ptr<SdlTextRenderer> text_;

    // The window is drawn directly; a screenshot draws the last finished frame again into a
    // texture, so no frame-sized texture is kept, nor copied to the window on every frame.
    std::unique_ptr<SdlDrawList> list_;
    bool replayShots_ = false;
    // Drawn into the window's own pixels, which keep the last frame (SDL's software renderer):
    // frames are drawn and sent only where they changed, and screenshots read the window.
    bool keepsPixels_ = false;
    std::vector<SDL_Rect> rects_;
    SDL_Surface* lastFrame_ = nullptr;  // read back before present when targets are unsupported
    int outW_ = 0, outH_ = 0;           // of the frame being drawn
    int shotW_ = 0, shotH_ = 0;         // of the frame on screen
    long presents_ = 0;
    bool clipped_ = false;
    bool inFrame_ = false;
    bool haveFrame_ = false;  // the window shows the frame last drawn
    SdlEventMapper mapper_;
    std::unique_ptr<SdlGamepad> gamepad_;
};

}  // namespace engine
