// The sprite cache on SDL's software renderer over an offscreen window: no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRasterizer.h"
#include "engine/backend/sdl/SdlSpriteCache.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/io/FileSystem.h"
#include "engine/render/SpriteAsset.h"
#include "support/KeepLoaded.h"
#include "support/TempDir.h"

namespace {

using engine::SdlRasterizer;
using engine::SdlSpriteCache;
using engine::SpriteAsset;

class SdlSpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        window_ = SDL_CreateWindow("cache", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (!renderer_) GTEST_SKIP() << SDL_GetError();
        testsupport::keepLoadedLibrariesMapped();
        rasterizer_ = std::make_unique<SdlRasterizer>(workers_);
        cache_ = std::make_unique<SdlSpriteCache>(renderer_, *rasterizer_, 64u << 20);
        engine::Log::setEchoToStderr(false);
    }
    void TearDown() override {
        cache_.reset();
        rasterizer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        engine::Log::setEchoToStderr(true);
    }

    SpriteAsset svg(const std::string& name, int w, int h, const std::string& fill) {
        SpriteAsset s{
            name, dir_.file(name + ".svg"), {static_cast<float>(w), static_cast<float>(h)}};
        dir_.write(name + ".svg", "<svg xmlns='http://www.w3.org/2000/svg' width='" +
                                      std::to_string(w) + "' height='" + std::to_string(h) +
                                      "'><rect width='" + std::to_string(w) + "' height='" +
                                      std::to_string(h) + "' fill='" + fill + "'/></svg>");
        return s;
    }

    // In-line workers: a raster is made only when something waits for it or pumps.
    engine::Workers workers_{0};
    testsupport::TempDir dir_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRasterizer> rasterizer_;
    std::unique_ptr<SdlSpriteCache> cache_;
};

TEST_F(SdlSpriteCacheTest, ArtPreparedAheadIsTakenNotMadeAgain) {
    const SpriteAsset backdrop = svg("backdrop", 800, 480, "#204060");
    cache_->prepare(backdrop, 1000, 600);
    EXPECT_EQ(rasterizer_->waiting(), 1u);
    EXPECT_FALSE(cache_->prepared());
    workers_.pump(1000);
    EXPECT_TRUE(cache_->prepared());
    const auto* item = cache_->texture(backdrop, 1000, 600);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(rasterizer_->waiting(), 0u);  // taken
    // Large art is made at exactly its drawn size, so it is copied 1:1; a backdrop that covers
    // every pixel is marked to be drawn without blending.
    EXPECT_EQ(item->width, 1000);
    EXPECT_EQ(item->height, 600);
    EXPECT_TRUE(item->opaque);
    EXPECT_EQ(cache_->texture(backdrop, 1000, 600), item);
}

TEST_F(SdlSpriteCacheTest, ANewSizeIsMadeOffTheFrameWhileTheOldCopyStandsIn) {
    const SpriteAsset badge = svg("badge", 100, 100, "#ff0000' fill-opacity='0.5");
    const auto* small = cache_->texture(badge, 40, 40);  // never seen: made now
    ASSERT_NE(small, nullptr);
    EXPECT_FALSE(small->opaque);
    SDL_Texture* smallTexture = small->texture;
    const int smallWidth = small->width;

    // Drawn much larger: the small copy serves while the large one is made on the workers.
    const auto* standIn = cache_->texture(badge, 200, 200);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->texture, smallTexture);
    EXPECT_EQ(rasterizer_->waiting(), 1u);
    EXPECT_EQ(cache_->texture(badge, 200, 200)->texture, smallTexture);  // still on its way
    EXPECT_EQ(rasterizer_->waiting(), 1u);                               // asked for once

    workers_.pump(1000);
    cache_->beginFrame();
    const auto* large = cache_->texture(badge, 200, 200);
    ASSERT_NE(large, nullptr);
    EXPECT_GE(large->width, 200);
    EXPECT_GT(large->width, smallWidth);
    EXPECT_EQ(rasterizer_->waiting(), 0u);
}

TEST_F(SdlSpriteCacheTest, LargeArtNeverSeenShowsAThirdSizeRasterFirst) {
    const SpriteAsset wall = svg("wall", 1200, 600, "#336633");
    const auto* preview = cache_->texture(wall, 1200, 600);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->width, 400);
    workers_.pump(1000);
    cache_->beginFrame();
    const auto* full = cache_->texture(wall, 1200, 600);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->width, 1200);
}

TEST_F(SdlSpriteCacheTest, LargeArtDrawnStretchedIsMadeStretchedToItsDrawnSize) {
    const SpriteAsset sky = svg("sky", 800, 480, "#3060a0");
    cache_->prepare(sky, 1000, 700);  // drawn taller than the art's own shape
    workers_.pump(1000);
    const auto* item = cache_->texture(sky, 1000, 700);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->width, 1000);
    EXPECT_EQ(item->height, 700);
    EXPECT_TRUE(item->opaque);  // filled to every edge, not letterboxed
}

TEST_F(SdlSpriteCacheTest, ThinArtDrawnWiderThanTheLargestTextureIsMadeOnce) {
    // A line across a phone's screen at three pixels a point: wider than any texture may be.
    const SpriteAsset line = svg("line", 1000, 2, "#808080");
    std::vector<SDL_Texture*> drawn;
    for (int frame = 0; frame < 6; ++frame) {
        cache_->beginFrame();
        const auto* item = cache_->texture(line, 5000, 10);
        ASSERT_NE(item, nullptr);
        drawn.push_back(item->texture);
        workers_.pump(1000);
    }
    // Once the largest copy there can be is made, it serves every frame.
    EXPECT_EQ(rasterizer_->waiting(), 0u);
    for (int frame = 3; frame < 6; ++frame)
        EXPECT_EQ(drawn[frame], drawn[2]) << "made again at frame " << frame;
}

}  // namespace

namespace {

// Art that the SVG reader takes without a word but draws as nothing: named in the log, and a
// placeholder stands in, so the hole is seen.
TEST_F(SdlSpriteCacheTest, ArtThatDrawsNothingIsNamedInTheLog) {
    const SpriteAsset blank{"blank", dir_.file("blank.svg"), {32, 32}};
    dir_.write("blank.svg",
               "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'><rect width='32' "
               "height='32' fill='#000' fill-opacity='0'/></svg>");
    engine::LogCapture log;
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(cache_->texture(blank, 32, 32), nullptr);
        workers_.pump(1000);
    }
    EXPECT_EQ(log.count("sprite 'blank'"), 1) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_TRUE(log.contains(dir_.file("blank.svg")));
    EXPECT_TRUE(log.contains("draws nothing"));
}

}  // namespace
