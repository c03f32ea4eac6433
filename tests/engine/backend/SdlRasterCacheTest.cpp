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
        rasterizer.firstFrameDrawn();
        workers.pump(1000);  // the list is written, the cache lets go of other rasters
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

// The next start reads what the first frame drew before it knows what that is: the sprites as
// they were asked for and the lines of text, each from its own kept raster.
TEST_F(SdlRasterCacheTest, TheNextStartHasTheFirstFrameReadyBeforeItAsks) {
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, 30, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(line);
    SDL_FillRect(line, nullptr, 0x80ff8000u);
    const std::string textKey = SdlRasterCache::keyForText(7, "Loading", 20, 1, 3);
    {
        engine::Workers workers(0);
        SdlRasterizer first(workers);
        first.useDiskCache(cache_);
        first.askForLastFirstScreen();  // nothing kept yet
        first.request(art(), true, 80, 40, true);
        first.forgetOtherKept();
        std::string error;
        SDL_FreeSurface(first.take(art(), 80, 40, error));
        EXPECT_EQ(first.takeText(textKey), nullptr);
        first.keepText(textKey, SDL_DuplicateSurface(line));
        first.firstFrameDrawn();
        workers.pump(1000);
    }

    engine::Workers workers(0);
    SdlRasterizer next(workers);
    next.useDiskCache(cache_);
    next.askForLastFirstScreen();
    EXPECT_TRUE(next.has(art(), 80, 40)) << "asked for from the list, before the content";
    SDL_Surface* text = next.takeText(textKey);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->w, 30);
    EXPECT_EQ(pixelAt(text, 3, 3), pixelAt(line, 3, 3));
    SDL_FreeSurface(text);
    EXPECT_EQ(next.takeText(SdlRasterCache::keyForText(7, "Loading", 21, 1, 3)), nullptr);

    // This start asks for the same first screen: what the list asked for is what it gets.
    next.request(art(), true, 80, 40, true);
    next.forgetOtherKept();
    EXPECT_TRUE(next.has(art(), 80, 40));

    // One whose first screen is of another size: the listed raster is let go, the new one kept.
    SdlRasterizer resized(workers);
    resized.useDiskCache(cache_);
    resized.askForLastFirstScreen();
    resized.request(art(), true, 60, 30, true);
    resized.forgetOtherKept();
    EXPECT_FALSE(resized.has(art(), 80, 40));
    EXPECT_TRUE(resized.has(art(), 60, 30));
    SDL_FreeSurface(line);
}

TEST_F(SdlRasterCacheTest, ADamagedListIsReadAsFarAsItMakesSense) {
    const std::string list = dir_.file("cache/rasters/first-screen.list");
    const std::string path = art();
    const struct {
        const char* name;
        std::string text;
        size_t sprites, texts;
    } cases[] = {
        {"whole", "sprite 1 80 40 " + path + "\ntext 0123456789abcdef\n", 1, 1},
        {"not a list", "prefs.sqlite3\n\x01\x02", 0, 0},
        {"a size past any screen", "sprite 1 80 99999999 " + path + "\n", 0, 0},
        {"a key that is no key", "text ../../prefs.sqlite3\n", 0, 0},
        {"cut off", "sprite 1 80 40 " + path + "\nsprite 1 8", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir_.write("cache/rasters/first-screen.list", c.text);
        const auto first = cache_->readFirstScreen();
        EXPECT_EQ(first.sprites.size(), c.sprites);
        EXPECT_EQ(first.texts.size(), c.texts);
        engine::Workers workers(0);
        SdlRasterizer next(workers);
        next.useDiskCache(cache_);
        next.askForLastFirstScreen();  // whatever it reads, nothing breaks
    }
    std::filesystem::remove(list);
    std::filesystem::create_directories(list + "/inside");
    EXPECT_TRUE(cache_->readFirstScreen().sprites.empty()) << "a folder in its place";
}

}  // namespace
