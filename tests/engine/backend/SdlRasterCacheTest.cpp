// The first screen's rasters kept beside the saves: read back as made, and made again whenever
// what is on disk cannot be trusted.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlRasterCache.h"
#include "engine/backend/sdl/SdlRasterizer.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/io/FileSystem.h"
#include "support/TempDir.h"

namespace {

using engine::SdlRasterCache;
using engine::SdlRasterizer;

uint32_t pixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             y * s->pitch)[x];
}

class SdlRasterCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        // Left half red, right half translucent blue.
        dir_.write("art.svg",
                   "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                   "<rect width='20' height='20' fill='#ff0000'/>"
                   "<rect x='20' width='20' height='20' fill='#0000ff' fill-opacity='0.5'/></svg>");
        cache_ = std::make_shared<const SdlRasterCache>(dir_.file("cache/rasters"));
    }
    void TearDown() override { engine::Log::setEchoToStderr(true); }

    /// A start's request of the art kept on disk, as the rasterizer hands it over.
    SDL_Surface* keptRaster(int w = 80, int h = 40) {
        engine::Workers workers(0);
        SdlRasterizer rasterizer(workers);
        rasterizer.useDiskCache(cache_);
        rasterizer.request(art(), true, w, h, true);
        rasterizer.forgetOtherKept();
        std::string error;
        SDL_Surface* s = rasterizer.take(art(), w, h, error);
        EXPECT_TRUE(s) << error;
        workers.pump(1000);  // the cache lets go of other rasters
        return s;
    }
    [[nodiscard]] std::string art() const { return dir_.file("art.svg"); }
    [[nodiscard]] std::string keptFile(int w = 80, int h = 40) const {
        const std::string key = SdlRasterCache::keyFor(*engine::fs::readText(art()), w, h);
        return dir_.file("cache/rasters/" + key + ".raster");
    }

    testsupport::TempDir dir_;
    std::shared_ptr<const SdlRasterCache> cache_;
};

TEST_F(SdlRasterCacheTest, AKeptRasterComesBackFromDiskAsItWasMade) {
    SDL_Surface* made = keptRaster();
    ASSERT_TRUE(made);
    ASSERT_TRUE(engine::fs::isRegularFile(keptFile()));

    // What a later start finds on disk is what it is handed, pixel for pixel.
    const std::string key = SdlRasterCache::keyFor(*engine::fs::readText(art()), 80, 40);
    SDL_Surface* read = cache_->load(key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->w, made->w);
    EXPECT_EQ(read->h, made->h);
    EXPECT_EQ(read->format->format, made->format->format);
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{60, 30}, std::pair{39, 0}})
        EXPECT_EQ(pixelAt(read, x, y), pixelAt(made, x, y)) << x << "," << y;
    SDL_FreeSurface(read);

    // Another size or other art is another raster; only this start's first screen is kept.
    SDL_FreeSurface(keptRaster(60, 30));
    EXPECT_FALSE(engine::fs::exists(keptFile()));
    dir_.write("art.svg",
               "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
               "<rect width='40' height='20' fill='#00ff00'/></svg>");
    SDL_Surface* green = keptRaster(60, 30);
    ASSERT_TRUE(green);
    EXPECT_EQ(pixelAt(green, 5, 5) & 0xffffff, 0x00ff00u) << "changed art is made again";
    SDL_FreeSurface(green);
    SDL_FreeSurface(made);
}

TEST_F(SdlRasterCacheTest, ADamagedKeptRasterIsMadeAgainAndWrittenAnew) {
    SDL_Surface* good = keptRaster();
    ASSERT_TRUE(good);
    const std::string file = keptFile();
    const std::string bytes = *engine::fs::readText(file);
    const std::string key = SdlRasterCache::keyFor(*engine::fs::readText(art()), 80, 40);
    const struct {
        const char* damage;
        std::function<void()> apply;
    } cases[] = {
        {"cut short", [&] { ASSERT_TRUE(engine::fs::writeText(file, bytes.substr(0, 1000))); }},
        {"a pixel changed",
         [&] {
             std::string b = bytes;
             b[b.size() - 7] ^= 0x40;
             ASSERT_TRUE(engine::fs::writeText(file, b));
         }},
        {"another raster's file",
         [&] {
             std::string b = bytes;
             b[8] ^= 1;  // the key in its header
             ASSERT_TRUE(engine::fs::writeText(file, b));
         }},
        {"not a raster", [&] { ASSERT_TRUE(engine::fs::writeText(file, "prefs.sqlite3")); }},
        {"empty", [&] { ASSERT_TRUE(engine::fs::writeText(file, "")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        c.apply();
        EXPECT_EQ(cache_->load(key), nullptr);
        SDL_Surface* again = keptRaster();
        ASSERT_TRUE(again);
        EXPECT_EQ(pixelAt(again, 5, 5), pixelAt(good, 5, 5));
        SDL_FreeSurface(again);
        SDL_Surface* rewritten = cache_->load(key);
        EXPECT_TRUE(rewritten) << "written anew";
        SDL_FreeSurface(rewritten);
    }

    // Something that is not a file where the raster would be: never read, and the art is made.
    ASSERT_TRUE(engine::fs::remove(file));
    std::filesystem::create_directories(file + "/inside");
    EXPECT_EQ(cache_->load(key), nullptr);
    SDL_Surface* made = keptRaster();
    ASSERT_TRUE(made);
    EXPECT_EQ(pixelAt(made, 5, 5), pixelAt(good, 5, 5));
    SDL_FreeSurface(made);
    SDL_FreeSurface(good);
}

}  // namespace
