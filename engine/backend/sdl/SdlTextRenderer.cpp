/*
 * Draws a string as a white texture that is tinted when copied, with an optional dark outline
 * beneath it. A draw looks in the texture cache first, then among the rasters kept on disk while a
 * keeper is set, and only then renders with SDL_ttf, opening the font if need be. The finished
 * copies go to the draw list, outline first so that the fill covers its inside. Textures and fonts
 * are reused through packed integer keys, which must hold whatever changes the pixels.
 */
#include "engine/backend/sdl/SdlTextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backend/sdl/SdlDrawList.h"
#include "engine/backend/sdl/SdlRasterCache.h"
#include "engine/backend/sdl/SdlRasterizer.h"
#include "engine/core/Fnv1a.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {

namespace {

constexpr size_t kMaxFonts = 48;
// Sizes must fit the low 16 bits of the packed keys; at 512 the outline is 37, which stays well
// below the alignment bits from 28 up.
constexpr int kMaxPixelSize = 512;
constexpr SDL_Color kWhite{255, 255, 255, 255};
// Near-black rather than black: reads as a shadow edge, not a hole.
constexpr Uint8 kOutlineGrey = 18;

// Clamping comes before scaling, so an out-of-range colour saturates instead of wrapping in the
// Uint8: 0.5 gives 128, 1.7 gives 255.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(clampf(v, 0.f, 1.f) * 255.f));
}

int ttfAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

// Only the paths are stored here; a font file is read when face first needs it.
SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer, SdlDrawList& list, std::string boldPath,
                                 std::string regularPath, size_t budgetBytes)
    : renderer_(renderer), list_(list), textures_(budgetBytes) {
    faces_[0].path = std::move(regularPath);
    faces_[1].path = std::move(boldPath);
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::error(fmt::format("SDL_ttf: {}; text is not drawn", TTF_GetError()));
}

SdlTextRenderer::~SdlTextRenderer() {
    textures_.clear();
    // Fonts must be closed while SDL_ttf is still up and faces_ still holds the bytes they read
    // from.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

// About a fourteenth of the size and at least one pixel: 28 gives 2, 12 gives 1, and 4 would round
// to 0 but gives 1.
int SdlTextRenderer::outlinePx(int pixelSize) {
    return std::max(1, static_cast<int>(std::lround(pixelSize / 14.f)));
}

SdlTextRenderer::Face* SdlTextRenderer::face(bool bold) {
    auto ensure = [](Face& f) {
        if (f.loaded) return;
        // Set before the read, so a missing or empty file is tried and logged once, not on every
        // draw.
        f.loaded = true;
        if (f.path.empty()) return;
        std::string error;
        auto bytes = fs::readText(f.path, &error);
        if (!bytes || bytes->empty()) {
            Log::warning(fmt::format("font {}: {}", f.path, bytes ? "empty file" : error));
            return;
        }
        f.bytes = std::move(*bytes);
        // The hash is of the contents, not the path, so a replaced font file gives different keys
        // for kept rasters.
        f.hash = Fnv1a().add(f.bytes).value();
        f.usable = true;
    };
    Face& wanted = faces_[bold ? 1 : 0];
    ensure(wanted);
    if (wanted.usable) return &wanted;
    Face& other = faces_[bold ? 0 : 1];
    ensure(other);
    if (!other.usable) return nullptr;
    return &other;
}

TTF_Font* SdlTextRenderer::font(bool bold, int px, int outline) {
    // Bold sits in bit 31, the outline from bit 16 and the size below: bold 28 px with outline 2
    // is 0x8002001C. Alignment is left out, as it is set on the font for each multiline render.
    const uint32_t key =
        (bold ? 1u << 31 : 0u) | (static_cast<uint32_t>(outline) << 16) | static_cast<uint32_t>(px);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = ++useClock_;
        return it->second.font;
    }
    Face* f = face(bold);
    if (!f) return nullptr;
    // The bytes are not copied: SDL_ttf reads glyphs from f->bytes for as long as the font is
    // open, so that string must not change. The 1 passed below hands rw over to SDL_ttf to close.
    SDL_RWops* rw = SDL_RWFromConstMem(f->bytes.data(), static_cast<int>(f->bytes.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!font) {
        Log::warning(fmt::format("font {} at {} px: {}", f->path, px, TTF_GetError()));
        return nullptr;
    }
    // Bold text from a face that is not bold itself is emboldened by SDL_ttf.
    if (bold) {
        const char* style = TTF_FontFaceStyleName(font);
        if (!style || !std::strstr(style, "Bold")) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);

    // Evicting before the insert keeps the map at kMaxFonts or fewer and cannot pick the new font.
    // Textures already made from the closed font do not depend on it.
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = std::min_element(
            fonts_.begin(), fonts_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    fonts_[key] = Font{font, ++useClock_};
    return font;
}

bool SdlTextRenderer::textTexture(std::string_view utf8, bool bold, int px, int outline,
                                  TextAlign align, SdlTextureLru::Item& out) {
    const bool multiline = utf8.find('\n') != std::string_view::npos;
    // Alignment counts only for text with line breaks. A single line has the same pixels however
    // it is aligned, so its left, centred and right draws share one texture.
    const uint32_t packed = (bold ? 1u << 31 : 0u) |
                            (multiline ? static_cast<uint32_t>(align) << 28 : 0u) |
                            (static_cast<uint32_t>(outline) << 16) | static_cast<uint32_t>(px);
    // The four raw bytes have a fixed length, so the packed part can never run into the text that
    // follows.
    key_.assign(reinterpret_cast<const char*>(&packed), sizeof packed);
    key_.append(utf8.data(), utf8.size());
    if (const auto* hit = textures_.find(key_)) {
        out = *hit;
        return true;
    }

    // SDL_ttf takes a zero-terminated string, which a string_view does not promise.
    text_.assign(utf8.data(), utf8.size());
    // The first frame's text may wait on disk from the last start: no face need be set up for it.
    std::string kept;
    SDL_Surface* surface = nullptr;
    if (keeper_) {
        if (Face* fc = face(bold)) {
            // The linked SDL_ttf version goes into the style beside bold and alignment, since
            // another version may render the same text differently.
            const SDL_version* v = TTF_Linked_Version();
            const int style = (bold ? 1 : 0) | (multiline ? static_cast<int>(align) << 1 : 0) |
                              (v->major << 24) | (v->minor << 16) | (v->patch << 8);
            kept = SdlRasterCache::keyForText(fc->hash, text_, px, outline, style);
            surface = keeper_->takeText(kept);
        }
    }
    if (!surface) {
        TTF_Font* f = font(bold, px, outline);
        if (!f) return false;
        if (multiline) {
            // The font is shared by all alignments and may still carry the one set for an earlier
            // string. The wrap width of 0 breaks lines only at newlines.
            TTF_SetFontWrappedAlign(f, ttfAlign(align));
            surface = TTF_RenderUTF8_Blended_Wrapped(f, text_.c_str(), kWhite, 0);
        } else {
            surface = TTF_RenderUTF8_Blended(f, text_.c_str(), kWhite);
        }
        if (!surface) {
            Log::warning(fmt::format("text '{}': {}", text_, TTF_GetError()));
            return false;
        }
        // The keeper gets its own copy, because this surface is still needed for the upload and is
        // released below. A non-empty kept implies that keeper_ is set.
        if (!kept.empty()) keeper_->keepText(kept, SDL_DuplicateSurface(surface));
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    // Read before the surface is given away; it is released even when the texture could not be
    // made.
    const int w = surface->w, h = surface->h;
    if (keeper_)
        keeper_->release(surface);  // off the frame
    else
        SDL_FreeSurface(surface);
    if (!tex) return false;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    out = textures_.insert(key_, tex, w, h);
    return true;
}

void SdlTextRenderer::draw(std::string_view utf8, const TextDraw& draw) {
    if (utf8.empty() || draw.color.a <= 0 || !ttfReady_) return;
    const int px = std::clamp(static_cast<int>(std::lround(draw.pixelSize)), 1, kMaxPixelSize);

    SdlTextureLru::Item fill;
    if (!textTexture(utf8, draw.bold, px, 0, draw.align, fill)) {
        // A failed render or upload also ends up here, so face is asked again to tell those from
        // having no font at all, which is logged once.
        if (!warnedNoFont_ && !face(draw.bold)) {
            warnedNoFont_ = true;
            Log::error("no usable font: text is not drawn");
        }
        return;
    }

    // The box places the text but does not clip it. With centre 100, box width 80 and text width
    // 50, x is 75 centred, 60 left and 90 right; vertically the text is always centred.
    float x = draw.box.center.x - fill.width * 0.5f;
    if (draw.align == TextAlign::Left) x = draw.box.center.x - draw.box.size.x * 0.5f;
    if (draw.align == TextAlign::Right) x = draw.box.center.x + draw.box.size.x * 0.5f - fill.width;
    const float y = draw.box.center.y - fill.height * 0.5f;
    // Whole pixels: a text texture drawn 1:1 on the pixel grid stays sharp.
    const int ix = static_cast<int>(std::lround(x));
    const int iy = static_cast<int>(std::lround(y));
    const Uint8 alpha = channel(draw.color.a);

    if (draw.outline) {
        // The outlined raster reaches o pixels further out on each side, so it is drawn o pixels
        // up and left to line up with the fill: for ix 75 and o 2 it starts at 73.
        const int o = outlinePx(px);
        SdlTextureLru::Item edge;
        if (textTexture(utf8, draw.bold, px, o, draw.align, edge)) {
            list_.copy(edge, {0, 0, edge.width, edge.height},
                       {static_cast<float>(ix - o), static_cast<float>(iy - o),
                        static_cast<float>(edge.width), static_cast<float>(edge.height)},
                       0, {}, SDL_FLIP_NONE, {kOutlineGrey, kOutlineGrey, kOutlineGrey, alpha});
        }
        // The outline insert may have evicted the fill texture.
        if (!textTexture(utf8, draw.bold, px, 0, draw.align, fill)) return;
    }

    list_.copy(fill, {0, 0, fill.width, fill.height},
               {static_cast<float>(ix), static_cast<float>(iy), static_cast<float>(fill.width),
                static_cast<float>(fill.height)},
               0, {}, SDL_FLIP_NONE,
               {channel(draw.color.r), channel(draw.color.g), channel(draw.color.b), alpha});
}

}  // namespace engine
