/*
 * Writes finished surfaces to files and reads them back, and keeps a text list of the sprites and
 * texts of the first screen. keyFor and keyForText hash what a raster is made from into 16 hex
 * digits, which name the file and, turned back into a number, are checked against its header.
 * store packs header and rows into one buffer; load returns a surface only when size, header and
 * checksum all agree, and otherwise nullptr, so the caller has to be ready to make the raster
 * itself. prune deletes the rasters whose keys the caller no longer lists.
 */
#include "engine/backend/sdl/SdlRasterCache.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

#include "engine/core/Fnv1a.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {

namespace {

constexpr const char* kSuffix = ".raster";
// The list of what the first frame drew (no .raster: never pruned as one).
constexpr const char* kFirstScreen = "first-screen.list";
constexpr size_t kMaxFirstScreenBytes = size_t{1} << 20;
// The layout of a kept raster: this header, then its rows of 32-bit pixels without padding.
constexpr char kMagic[8] = {'L', 'F', 'R', 'A', 'S', '1', '\n', '\0'};
// Written and read as raw memory, in the machine's own byte order. The fields fill 8 + 8 + 4 * 4 +
// 8 = 40 bytes without gaps, so a change to their order or size changes the file layout that
// kMagic stands for. As kMagic is also hashed into the keys, a new value gives every raster a new
// file name too.
struct Header {
    char magic[8];
    uint64_t key;
    uint32_t width, height;
    uint32_t format;  // SDL_PIXELFORMAT_ARGB8888 or SDL_PIXELFORMAT_RGB888
    uint32_t opaque;  // drawn without blending
    uint64_t checksum;
};
// Past any screen there is: a header claiming more is damaged.
constexpr uint32_t kMaxSide = 16384;

/// A checksum of the pixels, a word at a time: quick enough for a screen of them at every start.
uint64_t checksum(const unsigned char* data, size_t bytes) {
    // The length is part of the starting value, so data of different lengths starts from different
    // states.
    uint64_t h = 0x9e3779b97f4a7c15ull ^ bytes;
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t w;
        // Copied, because the data need not be aligned for an 8-byte read.
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        // The multiplication carries changes only towards higher bits; this brings them back down
        // to the low ones.
        h ^= h >> 29;
    }
    // The rest that fills no whole word: 20 bytes are two words and four single bytes.
    for (; i < bytes; ++i) h = (h ^ data[i]) * 0x100000001b3ull;
    return h;
}

// Undoes the hex formatting of the keys: "00000000000000ff" gives 255.
uint64_t keyValue(const std::string& key) {
    return std::strtoull(key.c_str(), nullptr, 16);
}

}  // namespace

// A change to the art's bytes or to either side gives another key, so an outdated raster is simply
// not found. Padding with zeros keeps each key at 16 digits, the length readFirstScreen insists
// on.
std::string SdlRasterCache::keyFor(const std::string& art, int width, int height) {
    const uint32_t size[2] = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    const uint64_t h = Fnv1a().add(kMagic, sizeof kMagic).add(art).add(size, sizeof size).value();
    return fmt::format("{:016x}", h);
}

// The word "text" sets these keys apart from those of keyFor. The numbers have a fixed width and
// the string comes last, so no two sets of values run together into the same bytes.
std::string SdlRasterCache::keyForText(uint64_t face, const std::string& utf8, int px, int outline,
                                       int style) {
    const int32_t how[3] = {px, outline, style};
    const uint64_t h = Fnv1a()
                           .add(kMagic, sizeof kMagic)
                           .add("text")
                           .add(&face, sizeof face)
                           .add(how, sizeof how)
                           .add(utf8)
                           .value();
    return fmt::format("{:016x}", h);
}

// Gives an empty result when the cache is off or the list is missing or cannot be read, so a first
// run needs no special case.
SdlRasterCache::FirstScreen SdlRasterCache::readFirstScreen() const {
    FirstScreen first;
    if (!enabled()) return first;
    const std::string path = fs::join(dir_, kFirstScreen);
    if (!fs::isRegularFile(path)) return first;
    auto text = fs::readText(path, nullptr, kMaxFirstScreenBytes);
    if (!text) return first;
    // One line each: "sprite SVG WIDTH HEIGHT PATH" (the path last: it may hold spaces) or
    // "text KEY". A line that does not read so ends the list: what came before still serves.
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "sprite") {
            FirstScreen::Sprite s;
            int svg = 0;
            if (!(words >> svg >> s.width >> s.height) || s.width < 0 || s.height < 0 ||
                s.width > static_cast<int>(kMaxSide) || s.height > static_cast<int>(kMaxSide))
                break;
            // Skips the blanks before the path and takes the rest of the line whole: "sprite 1 64
            // 32 ui/main menu.svg" gives 64 x 32 and "ui/main menu.svg".
            std::getline(words >> std::ws, s.path);
            if (s.path.empty()) break;
            s.svg = svg != 0;
            first.sprites.push_back(std::move(s));
        } else if (kind == "text") {
            std::string key;
            if (!(words >> key) || key.size() != 16 ||
                key.find_first_not_of("0123456789abcdef") != std::string::npos)
                break;
            first.texts.push_back(key);
        } else {
            break;
        }
    }
    return first;
}

// A sprite whose path holds a line break is left out: its line would be split in two, and the
// reader would stop at the second half and lose the entries after it.
void SdlRasterCache::writeFirstScreen(const FirstScreen& first) const {
    if (!enabled()) return;
    std::string text;
    for (const auto& s : first.sprites)
        if (s.path.find('\n') == std::string::npos)
            text += fmt::format("sprite {} {} {} {}\n", s.svg ? 1 : 0, s.width, s.height, s.path);
    for (const auto& key : first.texts) text += "text " + key + "\n";
    std::string error;
    if (!fs::makeDirectories(dir_, &error) ||
        !fs::replaceFile(fs::join(dir_, kFirstScreen), text, &error))
        Log::warning(fmt::format("the first screen is made again at every start: {}", error));
}

std::string SdlRasterCache::pathOf(const std::string& key) const {
    return fs::join(dir_, key + kSuffix);
}

// The size and header are checked before the surface is allocated, so a damaged header cannot ask
// for a huge one. The checksum has to wait until the pixels are read.
SDL_Surface* SdlRasterCache::load(const std::string& key) const {
    if (!enabled()) return nullptr;
    const std::string path = pathOf(key);
    if (!fs::isRegularFile(path)) return nullptr;
    // The pixels are read straight into the raster: a screen's worth is never held twice.
    struct Close {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Close> f(std::fopen(path.c_str(), "rb"));
    if (!f || std::fseek(f.get(), 0, SEEK_END) != 0) return nullptr;
    const long fileBytes = std::ftell(f.get());
    Header h{};
    // A failed ftell gives -1, which is also less than the header's size, so the same test catches
    // it.
    if (fileBytes < static_cast<long>(sizeof h) || std::fseek(f.get(), 0, SEEK_SET) != 0 ||
        std::fread(&h, sizeof h, 1, f.get()) != 1)
        return nullptr;
    const bool known = h.format == SDL_PIXELFORMAT_ARGB8888 || h.format == SDL_PIXELFORMAT_RGB888;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != keyValue(key) || !known ||
        h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide)
        return nullptr;
    // With both sides at most 16384 this is at most 16384 * 4 * 16384 = 2^30 bytes, which fits
    // even a 32-bit size_t.
    const size_t row = size_t{h.width} * 4;
    const size_t pixels = row * h.height;
    // The size must match exactly, so a file that is too long fails as well: 64 x 32 pixels need
    // 40 + 64 * 4 * 32 = 8232 bytes.
    if (static_cast<size_t>(fileBytes) != sizeof h + pixels) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width),
                                                    static_cast<int>(h.height), 32, h.format);
    if (!s) return nullptr;
    // 32-bit rows need no padding, so the file's rows are the raster's as they lie.
    auto* data = static_cast<unsigned char*>(s->pixels);
    if (static_cast<size_t>(s->pitch) != row || std::fread(data, 1, pixels, f.get()) != pixels ||
        checksum(data, pixels) != h.checksum) {
        // The surface belongs to this function until it is returned, so a failed read has to free
        // it.
        SDL_FreeSurface(s);
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(s, h.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return s;
}

// Only the pixel size is tested here; the caller has to keep to the two formats load accepts, or
// the file will read as missing.
void SdlRasterCache::store(const std::string& key, SDL_Surface* raster) const {
    if (!enabled() || !raster || raster->format->BytesPerPixel != 4) return;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = keyValue(key);
    h.width = static_cast<uint32_t>(raster->w);
    h.height = static_cast<uint32_t>(raster->h);
    h.format = raster->format->format;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(raster, &mode);
    // Only SDL_BLENDMODE_NONE counts as opaque; a raster with another mode comes back from load
    // with ordinary blending.
    h.opaque = mode == SDL_BLENDMODE_NONE ? 1 : 0;
    const size_t row = size_t{h.width} * 4;
    std::string bytes(sizeof h + row * h.height, '\0');
    auto* data = reinterpret_cast<unsigned char*>(bytes.data()) + sizeof h;
    // Surface rows may be longer than their pixels, so each is copied by its own pitch and the
    // padding stays behind.
    for (uint32_t y = 0; y < h.height; ++y)
        std::memcpy(data + y * row,
                    static_cast<const unsigned char*>(raster->pixels) + size_t{y} * raster->pitch,
                    row);
    // Taken over the packed rows, the same bytes load will read. The header goes into the buffer
    // after this, since it carries the result.
    h.checksum = checksum(data, row * h.height);
    std::memcpy(bytes.data(), &h, sizeof h);
    std::string error;
    if (!fs::makeDirectories(dir_, &error) || !fs::replaceFile(pathOf(key), bytes, &error))
        Log::warning(fmt::format("the first screen's art is made again at every start: {}", error));
}

// The keys in keep have no suffix, so it is cut from each file name before comparing. An empty
// keep removes every raster listed.
void SdlRasterCache::prune(const std::vector<std::string>& keep) const {
    if (!enabled()) return;
    for (const std::string& name : fs::listFiles(dir_, kSuffix)) {
        const std::string key = name.substr(0, name.size() - std::strlen(kSuffix));
        if (std::find(keep.begin(), keep.end(), key) == keep.end())
            fs::remove(fs::join(dir_, name));
    }
}

}  // namespace engine
