#include "engine/backend/sdl/SdlVideoBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine/backend/sdl/SdlDrawList.h"
#include "engine/backend/sdl/SdlGamepad.h"
#include "engine/backend/sdl/SdlRasterizer.h"
#include "engine/backend/sdl/SdlReadyCopies.h"
#include "engine/backend/sdl/SdlSpriteCache.h"
#include "engine/backend/sdl/SdlTextRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/io/FileSystem.h"
#include "engine/render/SpriteAsset.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// A phone's vibration motor, where the browser offers one (the Vibration API; it has no strength).
// clang-format off
EM_JS(void, lf_vibrate, (int ms), {
    var nav = globalThis.navigator;
    if (nav && nav.vibrate) nav.vibrate(ms);
});
// clang-format on
#endif

namespace engine {

namespace {

constexpr size_t kSpriteBudget = 64u << 20;
constexpr size_t kTextBudget = 16u << 20;
constexpr size_t kReadyBudget = 12u << 20;
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(clampf(v, 0.f, 1.f) * 255.f));
}

std::string firstExisting(std::initializer_list<const char*> paths) {
    for (const char* p : paths)
        if (fs::exists(p)) return p;
    return {};
}

SDL_FRect toFRect(const Rect& r) {
    return {r.center.x - r.size.x * 0.5f, r.center.y - r.size.y * 0.5f, r.size.x, r.size.y};
}

/// GL on this machine would be drawn by the processor: no graphics device to draw it (or the
/// driver is told to draw in software). SDL's own software renderer then starts in a fraction
/// of the time and memory and spends less of the processor on each frame.
bool glWouldBeSoftware() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
        forced && *forced && std::strcmp(forced, "0") != 0)
        return true;
    for (int i = 0; i < 4; ++i)
        if (fs::exists("/dev/dri/renderD" + std::to_string(128 + i)) ||
            fs::exists("/dev/dri/card" + std::to_string(i)))
            return false;
    return true;
#else
    return false;
#endif
}

}  // namespace

std::unique_ptr<SdlVideoBackend> SdlVideoBackend::create(const Options& options,
                                                         std::string* error) {
    auto fail = [&](const std::string& message) -> std::unique_ptr<SdlVideoBackend> {
        if (error) *error = message;
        return nullptr;
    };
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "best");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // A phone's back gesture is the game's back key (it closes the topmost panel), not the end
    // of the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(
            fmt::format("no display available (is DISPLAY set? try --headless or xvfb-run): {}",
                        SDL_GetError()));
    }
    std::unique_ptr<SdlVideoBackend> b(new SdlVideoBackend());
    b->videoInit_ = true;
    // Without a display SDL quietly falls back to its invisible drivers; only use those on request.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") &&
        (!requested || !std::strstr(requested, driver.c_str()))) {
        return fail("no display available (is DISPLAY set? try --headless or xvfb-run)");
    }

    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    windowFlags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    b->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.width), std::max(1, options.height), windowFlags);
    if (!b->window_) return fail(fmt::format("cannot open a window: {}", SDL_GetError()));

    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    const bool software =
        options.renderer == "software" || (options.renderer == "auto" && glWouldBeSoftware());
    if (software) {
        // Straight to the window system's own framebuffer: SDL would otherwise open a GL context
        // only to find out whether to draw the window through it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE | vsync);
    } else {
        if (options.renderer == "gl") SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!b->renderer_)
            Log::warning(
                fmt::format("no accelerated renderer ({}); drawing in software", SDL_GetError()));
    }
    if (!b->renderer_)
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE | vsync);
    if (!b->renderer_ && vsync)
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) return fail(fmt::format("cannot create a renderer: {}", SDL_GetError()));
    Log::info(fmt::format("video: {} driver, {} renderer{}", SDL_GetCurrentVideoDriver(),
                          b->rendererName(),
                          software && options.renderer == "auto"
                              ? " (no graphics device: GL would be drawn in software too)"
                              : ""));

    b->replayShots_ = SDL_RenderTargetSupported(b->renderer_) == SDL_TRUE;
    b->keepsPixels_ = b->rendererName() == "software" && SDL_GetWindowSurface(b->window_);
    b->list_ = std::make_unique<SdlDrawList>(b->renderer_);
    b->rasterizer_ = options.rasterizer;
    if (!b->rasterizer_) {
        if (!options.workers) b->ownWorkers_ = std::make_unique<Workers>(0);
        b->rasterizer_ =
            std::make_shared<SdlRasterizer>(options.workers ? *options.workers : *b->ownWorkers_);
    }
    b->sprites_ = std::make_unique<SdlSpriteCache>(b->renderer_, *b->rasterizer_, kSpriteBudget);
    // GL turns, mirrors, tints and scales a picture as it draws it; the software renderer does
    // each pixel by pixel first.
    if (b->rendererName() == "software" && b->replayShots_) {
        b->ready_ = std::make_unique<SdlReadyCopies>(b->renderer_, kReadyBudget);
        b->list_->useReadyCopies(b->ready_.get());
    }
    // A font given without a regular face serves all text, so the type stays one family.
    std::string bold =
        options.fontPath.empty() ? firstExisting({kDejaVuBold, kDejaVu}) : options.fontPath;
    std::string regular = options.regularFontPath;
    if (regular.empty()) regular = options.fontPath.empty() ? firstExisting({kDejaVu}) : bold;
    if (bold.empty() && regular.empty()) Log::error("no font found: text is not drawn");
    b->text_ =
        std::make_unique<SdlTextRenderer>(b->renderer_, *b->list_, bold, regular, kTextBudget);
    b->text_->keepFirstFrameWith(b->rasterizer_.get());
    return b;
}

SdlVideoBackend::~SdlVideoBackend() {
    gamepad_.reset();
    // Textures belong to the renderer: free them before it goes.
    ready_.reset();
    sprites_.reset();
    rasterizer_.reset();
    text_.reset();
    if (lastFrame_) SDL_FreeSurface(lastFrame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlVideoBackend::supportsWindowed() const {
    const std::string platform = SDL_GetPlatform();
    return platform != "Android" && platform != "iOS";
}

std::string SdlVideoBackend::rendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

Vec2 SdlVideoBackend::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlVideoBackend::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return static_cast<float>(mode.refresh_rate);
}

void SdlVideoBackend::pollEvents(std::vector<InputEvent>& out) {
    // Controllers are looked for once the first frame is up (SDL's controller start costs a few
    // milliseconds): those already plugged in arrive in this poll, as if plugged in now.
    if (!gamepad_ && presents_ > 0) gamepad_ = std::make_unique<SdlGamepad>();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_RENDER_TARGETS_RESET) {
            haveFrame_ = false;
        } else if (e.type == SDL_RENDER_DEVICE_RESET) {
            dropTextures();
        } else if (gamepad_ && gamepad_->map(e, out)) {
            continue;
        } else {
            if (e.type == SDL_WINDOWEVENT) {
                SDL_GetWindowSize(window_, &ww, &wh);  // resized
                // The window system may have lost what the window showed.
                const Uint8 w = e.window.event;
                if (w == SDL_WINDOWEVENT_EXPOSED || w == SDL_WINDOWEVENT_SHOWN ||
                    w == SDL_WINDOWEVENT_RESTORED || w == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    w == SDL_WINDOWEVENT_MAXIMIZED)
                    haveFrame_ = false;
            }
            mapper_.map(e, {static_cast<float>(ww), static_cast<float>(wh)}, outputSize(), out);
        }
    }
}

void SdlVideoBackend::dropTextures() {
    list_->reset();
    sprites_->clear();
    if (ready_) ready_->clear();
    text_->clearTextures();
    haveFrame_ = false;
}

void SdlVideoBackend::prepareSprite(const SpriteAsset& sprite, Vec2 pixelSize, bool largeToo) {
    sprites_->prepare(sprite, pixelSize.x, pixelSize.y, largeToo);
}

void SdlVideoBackend::aboutToDraw(const SpriteAsset& sprite, Vec2 pixelSize) {
    sprites_->expect(sprite, pixelSize.x, pixelSize.y);
}

bool SdlVideoBackend::spritesPrepared() const {
    return sprites_->prepared();
}

void SdlVideoBackend::beginFrame(Color clear) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    outW_ = w;
    outH_ = h;
    clipped_ = false;
    // The last frame's steps still name its textures: forget them before any is destroyed.
    list_->begin({channel(clear.r), channel(clear.g), channel(clear.b), 255});
    sprites_->beginFrame();
    if (ready_) ready_->beginFrame();
    text_->beginFrame();
    inFrame_ = true;
}

void SdlVideoBackend::drawSprite(const SpriteAsset& sprite, const SpriteDraw& draw) {
    const float fw = draw.dst.size.x, fh = draw.dst.size.y;
    if (fw <= 0 || fh <= 0 || draw.tint.a <= 0) return;
    const float u0 = clampf(draw.u0, 0, 1), u1 = clampf(draw.u1, 0, 1);
    const float v0 = clampf(draw.v0, 0, 1), v1 = clampf(draw.v1, 0, 1);
    if (u1 <= u0 || v1 <= v0) return;

    const SdlTextureLru::Item* item = sprites_->texture(sprite, fw, fh);
    if (!item) {
        fillRect(draw.dst, Color{1, 0, 1, draw.tint.a});
        return;
    }
    // Crop in whole texels, then crop the destination by the same rounded fractions so a
    // partial fill shows part of the picture at its full scale.
    const int sx0 = static_cast<int>(std::lround(u0 * item->width));
    const int sx1 = static_cast<int>(std::lround(u1 * item->width));
    const int sy0 = static_cast<int>(std::lround(v0 * item->height));
    const int sy1 = static_cast<int>(std::lround(v1 * item->height));
    if (sx1 <= sx0 || sy1 <= sy0) return;
    const float fu0 = static_cast<float>(sx0) / item->width,
                fu1 = static_cast<float>(sx1) / item->width;
    const float fv0 = static_cast<float>(sy0) / item->height,
                fv1 = static_cast<float>(sy1) / item->height;
    // Mirrored art shows the chosen part on the other side.
    const float du0 = draw.flipX ? 1 - fu1 : fu0, du1 = draw.flipX ? 1 - fu0 : fu1;
    const float dv0 = draw.flipY ? 1 - fv1 : fv0, dv1 = draw.flipY ? 1 - fv0 : fv1;

    const float left = draw.dst.center.x - fw * 0.5f, top = draw.dst.center.y - fh * 0.5f;
    SDL_FRect dst{left + du0 * fw, top + dv0 * fh, (du1 - du0) * fw, (dv1 - dv0) * fh};
    // Within a pixel of the raster's own size: drawn at exactly that size, on whole pixels, so
    // the copy needs no scaling (a software renderer blits it straight).
    const float srcW = static_cast<float>(sx1 - sx0), srcH = static_cast<float>(sy1 - sy0);
    if (draw.rotationDeg == 0 && std::abs(dst.w - srcW) <= 1.f && std::abs(dst.h - srcH) <= 1.f) {
        dst = {std::round(dst.x + (dst.w - srcW) * 0.5f), std::round(dst.y + (dst.h - srcH) * 0.5f),
               srcW, srcH};
    }
    // Turn about the whole sprite's centre, not the cropped part's.
    const SDL_FPoint pivot{draw.dst.center.x - dst.x, draw.dst.center.y - dst.y};
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    const int flip = (draw.flipX ? SDL_FLIP_HORIZONTAL : 0) | (draw.flipY ? SDL_FLIP_VERTICAL : 0);

    const SDL_Color tint{channel(draw.tint.r), channel(draw.tint.g), channel(draw.tint.b),
                         channel(draw.tint.a)};
    // Opaque art drawn straight and unfaded needs no blending: a plain copy of its pixels.
    const bool blend = !item->opaque || draw.rotationDeg != 0 || draw.tint.a < 1.f;
    list_->copy(*item, src, dst, draw.rotationDeg, pivot, static_cast<SDL_RendererFlip>(flip), tint,
                blend, draw.spinning);
}

void SdlVideoBackend::fillRect(const Rect& px, Color color) {
    if (px.size.x <= 0 || px.size.y <= 0 || color.a <= 0) return;
    const SDL_FRect r = toFRect(px);
    const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    // An opaque fill of the whole frame is a clear: same pixels, and a software GL need not
    // build a shader for it before the first frame.
    if (color.a >= 1.f && !clipped_ && r.x <= 0 && r.y <= 0 && r.x + r.w >= outW_ &&
        r.y + r.h >= outH_) {
        list_->clear(c);
        return;
    }
    list_->fill(r, c);
}

void SdlVideoBackend::drawText(std::string_view utf8, const TextDraw& draw) {
    text_->draw(utf8, draw);
}

void SdlVideoBackend::setClip(const Rect& px) {
    clipped_ = px.size.x > 0 && px.size.y > 0;
    if (!clipped_) {
        list_->clip(nullptr);
        return;
    }
    const SDL_FRect f = toFRect(px);
    const int x0 = static_cast<int>(std::floor(f.x)), y0 = static_cast<int>(std::floor(f.y));
    const int x1 = static_cast<int>(std::ceil(f.x + f.w)),
              y1 = static_cast<int>(std::ceil(f.y + f.h));
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    list_->clip(&r);
}

void SdlVideoBackend::endFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    // Nothing moved: the window already shows this frame, so it is neither drawn nor sent.
    const bool sameSize = outW_ == shotW_ && outH_ == shotH_;
    if (haveFrame_ && sameSize && list_->sameAsShown()) return;
    // The software renderer draws into the window's own pixels, which keep the frame on screen:
    // only what changed is drawn again, and only that is sent.
    const bool onTarget = keepsPixels_ && haveFrame_ && sameSize;
    const std::vector<PixelRect>& parts = list_->draw(outW_, outH_, onTarget);
    if (onTarget && !(parts.size() == 1 && parts[0] == PixelRect{0, 0, outW_, outH_})) {
        if (parts.empty()) return;
        SDL_RenderFlush(renderer_);
        rects_.clear();
        for (const PixelRect& r : parts) rects_.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
        SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
        ++presents_;
        return;
    }
    if (!replayShots_ && !keepsPixels_) {
        // No render targets: keep a copy before present, when the back buffer is still whole.
        if (!lastFrame_ || lastFrame_->w != outW_ || lastFrame_->h != outH_) {
            if (lastFrame_) SDL_FreeSurface(lastFrame_);
            lastFrame_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, outW_), std::max(1, outH_),
                                                        24, SDL_PIXELFORMAT_RGB24);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (lastFrame_)
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, lastFrame_->pixels,
                                 lastFrame_->pitch);
    }
    SDL_RenderPresent(renderer_);
    if (++presents_ == 1) {
        // What this frame drew is written down for the next start to have ready.
        text_->firstFrameDrawn();
        rasterizer_->firstFrameDrawn();
    }
    shotW_ = outW_;
    shotH_ = outH_;
    haveFrame_ = true;
}

bool SdlVideoBackend::saveScreenshot(const std::string& path, std::string& error) {
    if (inFrame_) {
        error = "a frame is being drawn; save the screenshot after endFrame";
        return false;
    }
    if (!haveFrame_ || shotW_ <= 0 || shotH_ <= 0 ||
        (!replayShots_ && !keepsPixels_ && !lastFrame_)) {
        error = "no finished frame to save";
        return false;
    }
    SDL_Surface* shot = lastFrame_;
    bool owned = false;
    if (keepsPixels_) {
        // What the window shows, read from its own pixels.
        shot = SDL_CreateRGBSurfaceWithFormat(0, shotW_, shotH_, 24, SDL_PIXELFORMAT_RGB24);
        if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                                          shot->pitch) != 0) {
            error = fmt::format("cannot read the frame: {}", SDL_GetError());
            if (shot) SDL_FreeSurface(shot);
            return false;
        }
        owned = true;
    } else if (replayShots_) {
        shot = SDL_CreateRGBSurfaceWithFormat(0, shotW_, shotH_, 24, SDL_PIXELFORMAT_RGB24);
        SDL_Texture* target = shot ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                       SDL_TEXTUREACCESS_TARGET, shotW_, shotH_)
                                   : nullptr;
        int rc = target ? SDL_SetRenderTarget(renderer_, target) : -1;
        if (rc == 0) {
            list_->replay();
            SDL_RenderSetClipRect(renderer_, nullptr);
            rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                                      shot->pitch);
            SDL_SetRenderTarget(renderer_, nullptr);
        }
        if (target) SDL_DestroyTexture(target);
        if (rc != 0) {
            error = fmt::format("cannot read the frame: {}", SDL_GetError());
            if (shot) SDL_FreeSurface(shot);
            return false;
        }
        owned = true;
    }
    const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) error = fmt::format("cannot write {}: {}", path, IMG_GetError());
    if (owned) SDL_FreeSurface(shot);
    return ok;
}

void SdlVideoBackend::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning(fmt::format("cannot change fullscreen: {}", SDL_GetError()));
}

bool SdlVideoBackend::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlVideoBackend::rumble(float strength, float seconds) {
    if (gamepad_) gamepad_->rumble(strength, seconds);
#ifdef __EMSCRIPTEN__
    // Without a strength to give, a weaker shake is a shorter one.
    const float s = std::clamp(strength, 0.f, 1.f);
    const int ms = static_cast<int>(std::clamp(seconds, 0.f, 5.f) * 1000.f * (0.4f + 0.6f * s));
    if (ms > 0) lf_vibrate(ms);
#endif
}

void SdlVideoBackend::openURL(const std::string& url) {
    // SDL starts the platform's opener directly; the URL never passes through a shell.
    Log::info(fmt::format("opening {}", url));
    if (url.empty() || SDL_OpenURL(url.c_str()) != 0)
        Log::warning(fmt::format("cannot open {}: {}", url, SDL_GetError()));
}

}  // namespace engine
