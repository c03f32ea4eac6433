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
