#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/backend/VideoBackend.h"
#include "engine/backend/sdl/SdlTextureLru.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlDrawList;
class SdlRasterizer;

/// Text through SDL_ttf: one font per face and pixel size, and a texture per distinct string.
/// Strings are rendered white and tinted at draw time, so a colour change costs no new texture.
class SdlTextRenderer {
public:
    /// boldPath draws bold text, regularPath the rest; either may be empty (the other stands in).
    /// Draws through list, which must outlive this.
    SdlTextRenderer(SDL_Renderer* renderer, SdlDrawList& list, std::string boldPath,
                    std::string regularPath, size_t budgetBytes);
    ~SdlTextRenderer();
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    void draw(std::string_view utf8, const TextDraw& draw);
    /// The lines of text the first frame draws come from rasters read ahead from disk where the
    /// rasterizer has them, and are kept there for the next start (rasterizer must outlive this).
    void keepFirstFrameWith(SdlRasterizer* rasterizer) { keeper_ = rasterizer; }
    /// The first frame is up: from now on text is only made here.
    void firstFrameDrawn() { keeper_ = nullptr; }
    /// Drops the cached textures (the renderer lost them).
    void clearTextures() { textures_.clear(); }
    /// Destroys textures evicted during the last frame.
    void beginFrame() { textures_.beginFrame(); }

    /// Outline thickness used for a pixel size.
    [[nodiscard]] static int outlinePx(int pixelSize);

private:
    struct Face {
        std::string path;
        std::string bytes;  // fonts read from memory keep reading it while open
        uint64_t hash = 0;  // of the bytes: names the face in kept rasters
        bool loaded = false;
        bool usable = false;
    };
    struct Font {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };

    Face* face(bool bold);
    TTF_Font* font(bool bold, int px, int outline);
    bool textTexture(std::string_view utf8, bool bold, int px, int outline, TextAlign align,
                     SdlTextureLru::Item& out);

    SDL_Renderer* renderer_;
    SdlDrawList& list_;
    SdlRasterizer* keeper_ = nullptr;
    bool ttfReady_ = false;
    bool warnedNoFont_ = false;
    Face faces_[2];  // regular, bold
    std::map<uint32_t, Font> fonts_;
    uint64_t useClock_ = 0;
    SdlTextureLru textures_;
    std::string key_;
    std::string text_;
};

}  // namespace engine
