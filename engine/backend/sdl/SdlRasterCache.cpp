#include "engine/backend/sdl/SdlRasterCache.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/Fnv1a.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {

namespace {

constexpr const char* kSuffix = ".raster";
// The layout of a kept raster: this header, then its rows of 32-bit pixels without padding.
constexpr char kMagic[8] = {'L', 'F', 'R', 'A', 'S', '1', '\n', '\0'};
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
    uint64_t h = 0x9e3779b97f4a7c15ull ^ bytes;
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t w;
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    for (; i < bytes; ++i) h = (h ^ data[i]) * 0x100000001b3ull;
    return h;
}

uint64_t keyValue(const std::string& key) {
    return std::strtoull(key.c_str(), nullptr, 16);
}

}  // namespace

std::string SdlRasterCache::keyFor(const std::string& art, int width, int height) {
    const uint32_t size[2] = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    const uint64_t h = Fnv1a().add(kMagic, sizeof kMagic).add(art).add(size, sizeof size).value();
    return fmt::format("{:016x}", h);
}

std::string SdlRasterCache::pathOf(const std::string& key) const {
    return fs::join(dir_, key + kSuffix);
}

SDL_Surface* SdlRasterCache::load(const std::string& key) const {
    if (!enabled()) return nullptr;
    const std::string path = pathOf(key);
    if (!fs::isRegularFile(path)) return nullptr;
    auto bytes = fs::readText(path);
    Header h{};
    if (!bytes || bytes->size() < sizeof h) return nullptr;
    std::memcpy(&h, bytes->data(), sizeof h);
    const bool known = h.format == SDL_PIXELFORMAT_ARGB8888 || h.format == SDL_PIXELFORMAT_RGB888;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != keyValue(key) || !known ||
        h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide)
        return nullptr;
    const size_t row = size_t{h.width} * 4;
    const size_t pixels = row * h.height;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes->data()) + sizeof h;
    if (bytes->size() != sizeof h + pixels || checksum(data, pixels) != h.checksum) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width),
                                                    static_cast<int>(h.height), 32, h.format);
    if (!s) return nullptr;
    for (uint32_t y = 0; y < h.height; ++y)
        std::memcpy(static_cast<unsigned char*>(s->pixels) + size_t{y} * s->pitch, data + y * row,
                    row);
    SDL_SetSurfaceBlendMode(s, h.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return s;
}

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
    h.opaque = mode == SDL_BLENDMODE_NONE ? 1 : 0;
    const size_t row = size_t{h.width} * 4;
    std::string bytes(sizeof h + row * h.height, '\0');
    auto* data = reinterpret_cast<unsigned char*>(bytes.data()) + sizeof h;
    for (uint32_t y = 0; y < h.height; ++y)
        std::memcpy(data + y * row,
                    static_cast<const unsigned char*>(raster->pixels) + size_t{y} * raster->pitch,
                    row);
    h.checksum = checksum(data, row * h.height);
    std::memcpy(bytes.data(), &h, sizeof h);
    std::string error;
    if (!fs::makeDirectories(dir_, &error) || !fs::replaceFile(pathOf(key), bytes, &error))
        Log::warning(fmt::format("the first screen's art is made again at every start: {}", error));
}

void SdlRasterCache::prune(const std::vector<std::string>& keep) const {
    if (!enabled()) return;
    for (const std::string& name : fs::listFiles(dir_, kSuffix)) {
        const std::string key = name.substr(0, name.size() - std::strlen(kSuffix));
        if (std::find(keep.begin(), keep.end(), key) == keep.end())
            fs::remove(fs::join(dir_, name));
    }
}

}  // namespace engine
