#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace campaign {

/// A small RGB canvas written as an uncompressed PNG (stored deflate blocks, no zlib needed),
/// with a 3x5 pixel font for digits and a few capital letters.
class Canvas {
public:
    Canvas(int w, int h, uint32_t background);
    void fill(int x0, int y0, int x1, int y1, uint32_t rgb);
    void line(int x0, int y0, int x1, int y1, uint32_t rgb);
    void dot(int x, int y, int r, uint32_t rgb);
    /// Digits, '.', '-', ' ' and A-Z at a pixel scale.
    void text(int x, int y, const std::string& s, int scale, uint32_t rgb);
    [[nodiscard]] bool savePng(const std::string& path, std::string& error) const;
    [[nodiscard]] int width() const { return w_; }
    [[nodiscard]] int height() const { return h_; }

private:
    void put(int x, int y, uint32_t rgb);
    int w_, h_;
    std::vector<uint8_t> px_;
};

}  // namespace campaign
