/*
 * Draws plots on a 32-bit SDL surface and writes them out as PNG. Lines and dots go pixel by pixel
 * through put(), which clips them, while rectangles and text are left to SDL. If the surface could
 * not be created, drawing does nothing and savePng() reports the error; if SDL_ttf or the font
 * fails, only the text is missing.
 */
#include "tools/campaign_sim/PlotCanvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace campaign {

namespace {
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Each cast keeps the low eight bits, so 0x3366CC splits into 0x33, 0x66 and 0xCC; alpha is fully
// opaque.
SDL_Color color(uint32_t rgb) {
    return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb),
            255};
}
}  // namespace

PlotCanvas::PlotCanvas(int w, int h, uint32_t background)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)) {
    ttf_ = TTF_Init() == 0;
    if (!ttf_)
        std::fprintf(stderr, "campaign_sim: SDL_ttf: %s; the plot has no text\n", TTF_GetError());
    fill(0, 0, w - 1, h - 1, background);
}

PlotCanvas::~PlotCanvas() {
    // The font has to be closed while SDL_ttf is still initialised, hence before TTF_Quit.
    if (font_) TTF_CloseFont(font_);
    if (ttf_) TTF_Quit();
    SDL_FreeSurface(surface_);
}

void PlotCanvas::put(int x, int y, uint32_t rgb) {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
    // Rows are found by pitch, which is in bytes and may exceed the width times four; within a
    // row, pixels are whole 32-bit values.
    auto* row = static_cast<Uint8*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    reinterpret_cast<Uint32*>(row)[x] =
        SDL_MapRGB(surface_->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                   static_cast<Uint8>(rgb));
}

void PlotCanvas::fill(int x0, int y0, int x1, int y1, uint32_t rgb) {
    if (!surface_) return;
    // Both corners are included and may come in either order: (5,2) and (1,4) give x 1, y 2, width
    // 5, height 3.
    SDL_Rect r{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0) + 1, std::abs(y1 - y0) + 1};
    const SDL_Color c = color(rgb);
    SDL_FillRect(surface_, &r, SDL_MapRGB(surface_->format, c.r, c.g, c.b));
}

void PlotCanvas::line(int x0, int y0, int x1, int y1, uint32_t rgb) {
    // Bresenham's line with one error term for all directions. From (0,0) to (3,1) err starts at 2
    // and the points are (0,0), (1,0), (2,1), (3,1); each also colours the pixel below it.
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    for (;;) {
        put(x0, y0, rgb);
        put(x0, y0 + 1, rgb);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void PlotCanvas::dot(int x, int y, int r, uint32_t rgb) {
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i)
            if (i * i + j * j <= r * r) put(x + i, y + j, rgb);
}

// Keeps one open font and replaces it when the size changes, so a returned pointer holds only
// until a call with another size. A failed open turns text off for the rest of this canvas's life.
TTF_Font* PlotCanvas::font(int pixelSize) {
    if (!ttf_) return nullptr;
    if (font_ && fontSize_ == pixelSize) return font_;
    if (font_) TTF_CloseFont(font_);
    font_ = TTF_OpenFont(kFont, pixelSize);
    fontSize_ = pixelSize;
    if (!font_) {
        std::fprintf(stderr, "campaign_sim: font %s: %s\n", kFont, TTF_GetError());
        ttf_ = false;  // say it once
    }
    return font_;
}

void PlotCanvas::text(int x, int y, const std::string& utf8, int pixelSize, uint32_t rgb) {
    TTF_Font* f = font(pixelSize);
    if (!f || !surface_ || utf8.empty()) return;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, utf8.c_str(), color(rgb));
    if (!glyphs) return;
    // SDL writes the clipped rectangle back into this, so it cannot be const.
    SDL_Rect at{x, y, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, surface_, &at);
    SDL_FreeSurface(glyphs);
}

bool PlotCanvas::savePng(const std::string& path, std::string& error) const {
    if (!surface_) {
        error = std::string("no picture to save: ") + SDL_GetError();
        return false;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace campaign
