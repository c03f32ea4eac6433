/*
 * Draws plots into a plain RGB byte buffer and encodes the PNG itself, without an image or
 * compression library. All drawing ends in put(), which drops pixels outside the picture, so
 * shapes and text may overlap the edges. savePng() turns the buffer into scanlines, wraps them
 * uncompressed in a zlib stream, frames that with chunk() and writes the file in one go.
 */
#include "tools/campaign_sim/PlotPng.h"

#include <cstdio>
#include <cstdlib>

namespace campaign {

namespace {

// Table-driven CRC-32 as PNG uses it; the table is built on the first call. Inverting at both ends
// makes the default 0 start from all ones and lets one call's result be passed as crc to continue
// over more data.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // Shifts out one bit at a time and applies the polynomial when a 1 drops out: 128
            // becomes 1 after seven shifts, so its entry is the polynomial itself.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, as PNG wants its numbers: 258 is written as 0, 0, 1, 2. The counter
// must be signed for the loop to end.
void be32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    // The length counts the data alone, while the checksum at the end covers type and data but not
    // the length.
    be32(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    be32(png, crc32(body.data(), body.size()));
}

// 3x5 glyphs, rows top to bottom, 3 bits each (bit 2 = left column).
const char* glyph(char c) {
    // Read the result by index for exactly five rows; a zero row would end it early as a C string.
    switch (c) {
        case '0':
            return "\7\5\5\5\7";
        case '1':
            return "\2\6\2\2\7";
        case '2':
            return "\7\1\7\4\7";
        case '3':
            return "\7\1\7\1\7";
        case '4':
            return "\5\5\7\1\1";
        case '5':
            return "\7\4\7\1\7";
        case '6':
            return "\7\4\7\5\7";
        case '7':
            return "\7\1\1\2\2";
        case '8':
            return "\7\5\7\5\7";
        case '9':
            return "\7\5\7\1\7";
        case '.':
            return "\0\0\0\0\2";
        case '-':
            return "\0\0\7\0\0";
        case 'A':
            return "\2\5\7\5\5";
        case 'B':
            return "\6\5\6\5\6";
        case 'C':
            return "\7\4\4\4\7";
        case 'D':
            return "\6\5\5\5\6";
        case 'E':
            return "\7\4\6\4\7";
        case 'F':
            return "\7\4\6\4\4";
        case 'G':
            return "\7\4\5\5\7";
        case 'H':
            return "\5\5\7\5\5";
        case 'I':
            return "\7\2\2\2\7";
        case 'K':
            return "\5\5\6\5\5";
        case 'L':
            return "\4\4\4\4\7";
        case 'M':
            return "\5\7\7\5\5";
        case 'N':
            return "\6\5\5\5\5";
        case 'O':
            return "\7\5\5\5\7";
        case 'P':
            return "\7\5\7\4\4";
        case 'R':
            return "\6\5\6\5\5";
        case 'S':
            return "\7\4\7\1\7";
        case 'T':
            return "\7\2\2\2\2";
        case 'U':
            return "\5\5\5\5\7";
        case 'V':
            return "\5\5\5\5\2";
        case 'W':
            return "\5\5\7\7\5";
        case 'Y':
            return "\5\5\2\2\2";
        // Blank, but text() still moves on by one character. Spaces, lower-case letters and J, Q,
        // X and Z end up here.
        default:
            return "\0\0\0\0\0";
    }
}

}  // namespace

Canvas::Canvas(int w, int h, uint32_t background)
    : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 3) {
    fill(0, 0, w - 1, h - 1, background);
}

void Canvas::put(int x, int y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    // Widened before multiplying, so large pictures do not overflow int. In a picture 100 wide,
    // (2,1) starts at byte (100 + 2) * 3 = 306.
    uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 3];
    p[0] = static_cast<uint8_t>(rgb >> 16);
    p[1] = static_cast<uint8_t>(rgb >> 8);
    p[2] = static_cast<uint8_t>(rgb);
}

void Canvas::fill(int x0, int y0, int x1, int y1, uint32_t rgb) {
    // Corners may come in either order and both are included, so equal corners colour one pixel.
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) put(x, y, rgb);
}

void Canvas::line(int x0, int y0, int x1, int y1, uint32_t rgb) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    for (;;) {
        put(x0, y0, rgb);
        put(x0, y0 + 1, rgb);
        if (x0 == x1 && y0 == y1) break;
        // Both tests use this one value, so a single pass may step in x and y together: (0,0) to
        // (1,2) goes through (1,1).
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

void Canvas::dot(int x, int y, int r, uint32_t rgb) {
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i)
            if (i * i + j * j <= r * r) put(x + i, y + j, rgb);
}

void Canvas::text(int x, int y, const std::string& s, int scale, uint32_t rgb) {
    for (char c : s) {
        const char* g = glyph(c);
        // 4 >> col tests the left column first, and each set bit becomes a square of scale by
        // scale pixels.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (g[row] & (4 >> col))
                    fill(x + col * scale, y + row * scale, x + col * scale + scale - 1,
                         y + row * scale + scale - 1, rgb);
        // Three columns and a blank one: at scale 2 the next character starts 8 pixels further on.
        x += 4 * scale;
    }
}

bool Canvas::savePng(const std::string& path, std::string& error) const {
    // Raw scanlines, each with filter byte 0, packed into stored deflate blocks of at most 65535.
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(h_) * (w_ * 3 + 1));
    for (int y = 0; y < h_; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), px_.begin() + static_cast<long>(y) * w_ * 3,
                   px_.begin() + static_cast<long>(y + 1) * w_ * 3);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // The second condition lets an empty picture through once, as the stream needs a final block.
    // 100000 bytes make two blocks, 65535 marked 0 and 34465 marked 1.
    for (size_t off = 0; off < raw.size() || off == 0;) {
        size_t n = std::min<size_t>(65535, raw.size() - off);
        bool last = off + n >= raw.size();
        z.push_back(last ? 1 : 0);
        // Length, then its complement, low byte first unlike the rest of the file: 34465 is 0x86A1
        // and gives A1 86 5E 79.
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(off),
                 raw.begin() + static_cast<long>(off + n));
        off += n;
        if (last) break;
    }
    // Adler-32 over the scanlines, not over the block headers. Bytes 1 and 2 take a to 2 then 4
    // and b to 2 then 6, giving 0x00060004.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    be32(z, (b << 16) | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    be32(ihdr, static_cast<uint32_t>(w_));
    be32(ihdr, static_cast<uint32_t>(h_));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Closing flushes buffered data, so it can fail too; it comes first in the condition so that
    // the file is closed even after a short write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot write " + path;
    return ok;
}

}  // namespace campaign
