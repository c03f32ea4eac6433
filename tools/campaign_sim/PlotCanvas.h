#pragma once

#include <cstdint>
#include <string>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace campaign {

/// An RGB picture to draw a plot on: an SDL surface, text set with SDL_ttf in DejaVu Sans, saved
/// with SDL_image. Colours are 0xRRGGBB; coordinates are pixels from the top left.
class PlotCanvas {
public:
    PlotCanvas(int w, int h, uint32_t background);
    ~PlotCanvas();
    PlotCanvas(const PlotCanvas&) = delete;
    PlotCanvas& operator=(const PlotCanvas&) = delete;

    void fill(int x0, int y0, int x1, int y1, uint32_t rgb);
    /// Two pixels thick.
    void line(int x0, int y0, int x1, int y1, uint32_t rgb);
    void dot(int x, int y, int r, uint32_t rgb);
    /// Text whose top left is at (x, y); nothing when no font could be opened.
    void text(int x, int y, const std::string& utf8, int pixelSize, uint32_t rgb);
    [[nodiscard]] bool savePng(const std::string& path, std::string& error) const;

private:
    void put(int x, int y, uint32_t rgb);
    [[nodiscard]] TTF_Font* font(int pixelSize);

    SDL_Surface* surface_ = nullptr;
    bool ttf_ = false;
    TTF_Font* font_ = nullptr;
    int fontSize_ = 0;
};

}  // namespace campaign
