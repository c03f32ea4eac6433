// Runs the SDL backends on SDL's offscreen/dummy drivers, so no display or sound card is needed.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlVideoBackend.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/SpriteAsset.h"
#include "support/KeepLoaded.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

/// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is copied into old_ before setenv runs, since the pointer getenv returns may
    // not outlive that call. A variable that was not set leaves old_ empty, so the destructor
    // unsets it rather than setting it to an empty string. Only the pointer to the name is kept,
    // so the name must outlive the object, as a string literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct Rgb {
    int r, g, b;
};

/// A saved PNG, read back as 32-bit pixels.
class Png {
public:
    explicit Png(const std::string& path) {
        // IMG_Load may return the pixels in another layout, such as 24-bit, so they are converted
        // to the one layout that at() reads. If loading or converting fails, s_ stays null and
        // ok() is false; width(), height() and at() need ok() to be true first.
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Png() {
        if (s_) SDL_FreeSurface(s_);
    }
    [[nodiscard]] bool ok() const { return s_ != nullptr; }
    [[nodiscard]] int width() const { return s_->w; }
    [[nodiscard]] int height() const { return s_->h; }
    [[nodiscard]] Rgb at(int x, int y) const {
        // pitch is the length of a row in bytes and may include padding, so the row is found by
        // byte steps before the cast to 32-bit pixels. For at(10, 2) that is 2 * pitch bytes down,
        // then 10 pixels along.
        const auto* row = static_cast<const uint8_t*>(s_->pixels) + y * s_->pitch;
        const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        // Alpha sits in the top byte and is dropped; red is bits 16 to 23. 0xFFFF0000 therefore
        // gives {255, 0, 0}.
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                static_cast<int>(p & 255)};
    }

private:
    SDL_Surface* s_ = nullptr;
};

// Each channel is compared on its own and the limit is inclusive. Grey against red differs by 155
// in the red channel, far over the default of 40, so the colours used here can't be confused while
// small blending differences pass.
bool near(Rgb a, Rgb b, int tol = 40) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGrey{100, 100, 100}, kMagenta{255, 0, 255};
// The same colour as kGrey, so a pixel near kGrey means that nothing was drawn there.
const Color kGreyBg = Color::rgba8(100, 100, 100);

class SdlVideoBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::makeUniqueDir("lf_sdl_video_").string() + "/";
        ASSERT_NE(dir_, "/");
        // Left half red, right half blue: shows cropping, mirroring and turning at a glance.
        halves_ = sprite("halves",
                         "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                         "<rect x='0' y='0' width='50' height='100' fill='#ff0000'/>"
                         "<rect x='50' y='0' width='50' height='100' fill='#0000ff'/></svg>");
        // On white art the tint shows as itself, so the tint test can expect plain blue.
        white_ = sprite("white",
                        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                        "<rect width='40' height='40' fill='#ffffff'/></svg>");
        SdlVideoBackend::Options options;
        options.hidden = true;
        options.vsync = false;
        std::string error;
        video_ = SdlVideoBackend::create(options, &error);
        // The skip leaves SetUp at once and the test body does not run, but TearDown still does,
        // with video_ null.
        if (!video_) GTEST_SKIP() << "no offscreen video driver: " << error;
        testsupport::keepLoadedLibrariesMapped();
    }
    void TearDown() override {
        video_.reset();
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        std::filesystem::remove_all(dir_, ec);
    }

    SpriteAsset sprite(const std::string& name, const std::string& svg) {
        SpriteAsset s;
        s.name = name;
        s.path = dir_ + name + ".svg";
        s.nativeSize = {100, 100};
        // EXPECT and not ASSERT, because gtest's fatal checks can't be used in a function that
        // returns a value. A failed write fails the test, yet the sprite is still returned.
        EXPECT_TRUE(fs::writeText(s.path, svg));
        return s;
    }

    /// Saves the frame just finished and reads it back.
    std::unique_ptr<Png> shot(const std::string& name) {
        std::string error;
        const std::string path = dir_ + name + ".png";
        // Call this only after endFrame, as a save in mid-frame is refused. The checks here don't
        // stop the test, so callers assert ok() before reading pixels. A name may be reused: the
        // Png holds its pixels in memory and doesn't change when the file is overwritten.
        EXPECT_TRUE(video_->saveScreenshot(path, error)) << error;
        auto png = std::make_unique<Png>(path);
        EXPECT_TRUE(png->ok());
        return png;
    }

    // Set while the fixture is constructed, so it is in place before SetUp creates the backend.
    // Being declared before video_, it is also destroyed after it.
    ScopedEnv videoDriver_{"SDL_VIDEODRIVER", "offscreen,dummy"};
    std::string dir_;
    SpriteAsset halves_, white_;
    std::unique_ptr<SdlVideoBackend> video_;
};

TEST_F(SdlVideoBackendTest, ScreenshotSavesTheFrameLastFinished) {
    std::string error;
    // No frame has been finished yet, so there is nothing to save.
    EXPECT_FALSE(video_->saveScreenshot(dir_ + "none.png", error));

    video_->beginFrame(Color::rgba8(255, 0, 0));
    video_->endFrame();
    auto first = shot("first");
    video_->beginFrame(Color::rgba8(0, 0, 255));
    // The first frame is finished and could be saved, but an open frame must still make the call
    // fail.
    EXPECT_FALSE(video_->saveScreenshot(dir_ + "mid.png", error)) << "mid-frame must refuse";
    video_->endFrame();
    auto second = shot("second");

    ASSERT_TRUE(first->ok() && second->ok());
    EXPECT_EQ(first->width(), static_cast<int>(video_->outputSize().x));
    EXPECT_EQ(first->height(), static_cast<int>(video_->outputSize().y));
    EXPECT_TRUE(near(first->at(10, 10), kRed));
    EXPECT_TRUE(near(second->at(10, 10), kBlue));
}

// A menu at rest draws the same frame again and again: the window keeps showing it, and
// anything that changes the picture (a move, a tint, a text, the art itself) sends it anew. (A
// software renderer may send a frame once more as it swaps in a copy of some art made ready
// for the way it is drawn.)
TEST_F(SdlVideoBackendTest, AFrameLikeTheOneOnScreenIsNotSentAgain) {
    auto frames = [&](int count, Vec2 at, Color tint, const char* text, const SpriteAsset& art) {
        for (int i = 0; i < count; ++i) {
            video_->beginFrame(kGreyBg);
            SpriteDraw d;
            d.dst = {at, {100, 100}};
            d.tint = tint;
            video_->drawSprite(art, d);
            TextDraw t;
            t.box = {{500, 500}, {400, 80}};
            t.pixelSize = 30;
            video_->drawText(text, t);
            video_->endFrame();
        }
    };
    const Color white = Color::rgba8(255, 255, 255);
    frames(3, {200, 200}, white, "20", halves_);
    const long settled = video_->framesShown();
    ASSERT_GE(settled, 1);
    frames(5, {200, 200}, white, "20", halves_);
    EXPECT_EQ(video_->framesShown(), settled);
    auto still = shot("still");  // the frame on screen, though none was drawn since
    ASSERT_TRUE(still->ok());
    EXPECT_TRUE(near(still->at(180, 200), kRed));

    const struct {
        const char* change;
        Vec2 at;
        Color tint;
        const char* text;
        const SpriteAsset* art;
    } changes[] = {{"moved", {201, 200}, white, "20", &halves_},
                   {"tinted", {201, 200}, Color::rgba8(255, 255, 0), "20", &halves_},
                   {"text", {201, 200}, Color::rgba8(255, 255, 0), "21", &halves_},
                   {"art", {201, 200}, Color::rgba8(255, 255, 0), "21", &white_}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        const long before = video_->framesShown();
        frames(3, c.at, c.tint, c.text, *c.art);
        EXPECT_GT(video_->framesShown(), before);
        const long shown = video_->framesShown();
        frames(5, c.at, c.tint, c.text, *c.art);
        EXPECT_EQ(video_->framesShown(), shown);
    }
    auto last = shot("last");
    ASSERT_TRUE(last->ok());
    EXPECT_TRUE(near(last->at(230, 200), {255, 255, 0}));
}

// The software renderer draws a frame over the last one only where it changed: the result must
// be the frame drawn whole, by a window that never showed the one before.
TEST_F(SdlVideoBackendTest, AFrameDrawnOnlyWhereItChangedLooksDrawnWhole) {
    auto frame = [&](SdlVideoBackend& v, float x, float turn, const char* text) {
        v.beginFrame(kGreyBg);
        v.fillRect({{500, 300}, {800, 500}}, Color::rgba8(40, 60, 80));  // opaque, under all
        v.fillRect({{500, 150}, {900, 60}}, Color::rgba8(0, 0, 0, 128));
        SpriteDraw moving;  // under part of the next one
        moving.dst = {{x, 340}, {60, 60}};
        moving.rotationDeg = turn;
        v.drawSprite(white_, moving);
        SpriteDraw scaled;  // at a size the raster is not made at, creeping
        scaled.dst = {{300 + x * 0.05f, 300}, {150, 150}};
        scaled.tint = Color::rgba8(200, 255, 200);
        v.drawSprite(halves_, scaled);
        TextDraw t;
        t.box = {{500, 150}, {400, 60}};
        t.pixelSize = 30;
        t.outline = true;
        v.drawText(text, t);
        v.endFrame();
    };
    frame(*video_, 200, 0, "Stage 1");
    frame(*video_, 260, 15, "Stage 1");
    frame(*video_, 290, 25, "Stage 1");
    frame(*video_, 320, 40, "Stage 2");
    auto partial = shot("partial");

    SdlVideoBackend::Options options;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    auto fresh = SdlVideoBackend::create(options, &error);
    ASSERT_TRUE(fresh) << error;
    frame(*fresh, 320, 40, "Stage 2");
    const std::string path = dir_ + "whole.png";
    ASSERT_TRUE(fresh->saveScreenshot(path, error)) << error;
    Png whole(path);
    ASSERT_TRUE(partial->ok() && whole.ok());
    int differ = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            if (!near(partial->at(x, y), whole.at(x, y), 12)) ++differ;
    EXPECT_EQ(differ, 0);
}

// Art drawn the same way frame after frame is drawn, from the second frame on, from a copy made
// ready turned, mirrored, tinted and sized as drawn: it must look as the art drawn directly.
TEST_F(SdlVideoBackendTest, ArtDrawnFromItsReadyCopyLooksAsDrawnDirectly) {
    const struct {
        const char* name;
        float turn;
        bool flipX;
        Color tint;
        Vec2 size;
    } cases[] = {{"turned", 30, false, Color{}, {120, 120}},
                 {"mirrored", 0, true, Color{}, {120, 120}},
                 {"tinted", 0, false, Color::rgba8(120, 255, 60), {120, 120}},
                 {"scaled", 0, false, Color{}, {137, 91}},
                 {"all of them, faded", -65, true, Color::rgba8(255, 200, 200, 180), {90, 140}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = [&] {
            video_->beginFrame(kGreyBg);
            SpriteDraw d;
            d.dst = {{300, 300}, c.size};
            d.rotationDeg = c.turn;
            d.flipX = c.flipX;
            d.tint = c.tint;
            video_->drawSprite(halves_, d);
            video_->endFrame();
        };
        frame();
        auto direct = shot("direct");
        frame();
        frame();
        auto ready = shot("ready");
        ASSERT_TRUE(direct->ok() && ready->ok());
        int differ = 0;
        for (int y = 200; y < 400; ++y)
            for (int x = 200; x < 400; ++x)
                if (!near(direct->at(x, y), ready->at(x, y), 40)) ++differ;
        // A turn is made to the nearest of many angles, and edges land a pixel apart at most.
        EXPECT_LT(differ, 300);
    }
}

TEST_F(SdlVideoBackendTest, SpriteCropFlipTurnAndTint) {
    video_->beginFrame(kGreyBg);
    SpriteDraw half;  // left half of the picture only, as an image fill at 50% does
    // dst is a centre and a size, so this box covers x 100 to 300. With u1 at 0.5 the red half
    // fills x 100 to 200 and the rest stays background: 150 reads red and 250 reads grey.
    half.dst = {{200, 150}, {200, 200}};
    half.u1 = 0.5f;
    video_->drawSprite(halves_, half);
    SpriteDraw mirrored = half;
    // This box covers x 400 to 600. The flip moves the cropped part to 500 to 600, so 450 is
    // background and 550 is red.
    mirrored.dst.center = {500, 150};
    mirrored.flipX = true;
    video_->drawSprite(halves_, mirrored);
    SpriteDraw turned;
    turned.dst = {{800, 150}, {200, 200}};
    turned.rotationDeg = 90;  // clockwise: the red left half ends on top
    video_->drawSprite(halves_, turned);
    SpriteDraw tinted;
    tinted.dst = {{200, 450}, {100, 100}};
    tinted.tint = Color::rgba8(0, 0, 255);
    video_->drawSprite(white_, tinted);
    video_->endFrame();
    auto png = shot("sprites");
    ASSERT_TRUE(png->ok());

    // A crop shows part of the picture at full scale, not the picture squashed into the box.
    EXPECT_TRUE(near(png->at(150, 150), kRed));
    EXPECT_TRUE(near(png->at(250, 150), kGrey));
    // Mirrored, the same part lands on the other side.
    EXPECT_TRUE(near(png->at(450, 150), kGrey));
    EXPECT_TRUE(near(png->at(550, 150), kRed));
    // The turned box covers y 50 to 250 with the seam now level at y 150, so one sample is taken
    // above it and one below.
    EXPECT_TRUE(near(png->at(800, 100), kRed));
    EXPECT_TRUE(near(png->at(800, 200), kBlue));
    EXPECT_TRUE(near(png->at(200, 450), kBlue));
}

TEST_F(SdlVideoBackendTest, MissingSpriteShowsPlaceholderAndLogsOnce) {
    SpriteAsset missing;
    missing.name = "nowhere";
    missing.path = dir_ + "nowhere.svg";
    LogCapture log;
    // The second frame shows whether the message is repeated. The screenshot is taken after it, so
    // the placeholder must still be drawn once the log has gone quiet.
    for (int frame = 0; frame < 2; ++frame) {
        video_->beginFrame(kGreyBg);
        SpriteDraw d;
        d.dst = {{100, 100}, {50, 50}};
        video_->drawSprite(missing, d);
        video_->endFrame();
    }
    EXPECT_EQ(log.count("nowhere"), 1);
    auto png = shot("missing");
    ASSERT_TRUE(png->ok());
    EXPECT_TRUE(near(png->at(100, 100), kMagenta));
}

TEST_F(SdlVideoBackendTest, TextStaysInsideItsBoxAsAligned) {
    struct Case {
        TextAlign align;
        const char* name;
    };
    // Centre and size again: the box covers x 200 to 800 and y 260 to 340.
    const Rect box{{500, 300}, {600, 80}};
    for (const Case c : {Case{TextAlign::Left, "left"}, Case{TextAlign::Center, "center"},
                         Case{TextAlign::Right, "right"}}) {
        SCOPED_TRACE(c.name);
        video_->beginFrame(kGreyBg);
        TextDraw t;
        t.box = box;
        t.pixelSize = 40;
        t.align = c.align;
        t.outline = true;
        video_->drawText("Lane 42", t);
        video_->endFrame();
        auto png = shot(std::string("text_") + c.name);
        ASSERT_TRUE(png->ok());

        // The starting values are outside the image on opposite sides, so the first ink pixel
        // replaces both.
        int minX = png->width(), maxX = -1, light = 0, dark = 0;
        for (int y = 0; y < png->height(); ++y) {
            for (int x = 0; x < png->width(); ++x) {
                const Rgb p = png->at(x, y);
                // The tolerance is 8 rather than 40 so that faint, smoothed edges of the letters
                // also count as ink and must stay in the box.
                if (near(p, kGrey, 8)) continue;
                ASSERT_TRUE(box.contains({static_cast<float>(x), static_cast<float>(y)}))
                    << "ink outside the box at " << x << "," << y;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                // Red alone is enough to tell white fill from dark outline. Blended pixels from 40
                // to 230 count as neither.
                if (p.r > 230) ++light;
                if (p.r < 40) ++dark;
            }
        }
        EXPECT_GT(light, 200) << "white fill";
        EXPECT_GT(dark, 200) << "dark outline";
        // Ink from x 420 to 580 would give 500, the box centre. The left case needs ink starting
        // before 210, and the right case needs it to reach past 790.
        const float mid = (minX + maxX) * 0.5f;
        switch (c.align) {
            case TextAlign::Left:
                EXPECT_LT(minX, box.left() + 10);
                break;
            case TextAlign::Center:
                EXPECT_NEAR(mid, box.center.x, 6);
                break;
            case TextAlign::Right:
                EXPECT_GT(maxX, box.right() - 10);
                break;
        }
    }
}

PcmBuffer tone(float seconds) {
    PcmBuffer pcm;
    pcm.sampleRate = 22050;
    // One second gives 22050 samples and 0.1 seconds gives 2205. The peak of 8000 is well within
    // the 16-bit range, so the cast can't overflow.
    pcm.samples.resize(static_cast<size_t>(seconds * pcm.sampleRate));
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
    return pcm;
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        audio_ = SdlAudioBackend::create(&error);
        if (!audio_) GTEST_SKIP() << error;
    }
    // Declared before audio_ so that the driver is chosen before create runs and the variable is
    // restored only after the backend is gone.
    ScopedEnv audioDriver_{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<SdlAudioBackend> audio_;
};

TEST_F(SdlAudioBackendTest, RejectsUnusableClips) {
    EXPECT_EQ(audio_->loadClip(PcmBuffer{}), -1);
    PcmBuffer noRate = tone(0.1f);
    noRate.sampleRate = 0;
    EXPECT_EQ(audio_->loadClip(noRate), -1);
    EXPECT_EQ(audio_->play(-1, false), -1);
    // No clip has been loaded with success, so 7 is an id that was never handed out.
    EXPECT_EQ(audio_->play(7, false), -1);
}

TEST_F(SdlAudioBackendTest, StaleVoiceNeverReachesTheSoundThatReusedItsChannel) {
    const int clip = audio_->loadClip(tone(1));
    ASSERT_GE(clip, 0);
    const int first = audio_->play(clip, true);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(audio_->playing(first));
    audio_->stop(first);
    EXPECT_FALSE(audio_->playing(first));

    const int second = audio_->play(clip, true);  // free channel again: likely the same one
    ASSERT_GE(second, 0);
    // A voice id must be new even when its channel is not; otherwise the late stop(first) below
    // would silence the second sound.
    EXPECT_NE(second, first);
    audio_->stop(first);
    EXPECT_FALSE(audio_->playing(first));
    EXPECT_TRUE(audio_->playing(second));

    audio_->setPaused(true);
    EXPECT_TRUE(audio_->playing(second)) << "paused voices keep their place";
    audio_->setPaused(false);
    audio_->stop(second);
    EXPECT_FALSE(audio_->playing(second));
}

TEST_F(SdlAudioBackendTest, VoicesAreIndependentUntilChannelsRunOut) {
    const int clip = audio_->loadClip(tone(1));
    ASSERT_GE(clip, 0);
    std::vector<int> voices;
    // play runs before the size check, so the 33rd call returning -1 ends the loop with 32 voices.
    // The cap of 100 keeps the loop finite if play never refuses.
    for (int v; (v = audio_->play(clip, true)) >= 0 && voices.size() < 100;) voices.push_back(v);
    EXPECT_EQ(voices.size(), 32u);
    audio_->stop(voices[3]);
    for (size_t i = 0; i < voices.size(); ++i) EXPECT_EQ(audio_->playing(voices[i]), i != 3) << i;
}

}  // namespace

namespace {

// Spinning art may come from copies turned ahead at a set of angles: it must look as the same
// art turned on the spot (to the nearest of those angles).
TEST_F(SdlVideoBackendTest, SpinningArtLooksLikeTheSameArtTurned) {
    // Each turned angle is a multiple of 22.5. The 95 case lies between two of them and must look
    // like 90, and the others must match their own angle, one of them mirrored and one negative.
    const struct {
        float spin, turned;
        bool flipX;
    } cases[] = {{90, 90, false}, {95, 90, false}, {202.5f, 202.5f, true}, {-45, -45, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spin);
        video_->beginFrame(kGreyBg);
        SpriteDraw turned;
        turned.dst = {{250, 300}, {200, 200}};
        turned.rotationDeg = c.turned;
        turned.flipX = c.flipX;
        video_->drawSprite(halves_, turned);
        SpriteDraw spinning = turned;
        // The centres are 500 pixels apart. A turned 200-pixel square reaches at most about 141
        // from its centre, so the two drawings can't overlap.
        spinning.dst.center = {750, 300};
        spinning.rotationDeg = c.spin;
        spinning.spinning = true;
        video_->drawSprite(halves_, spinning);
        video_->endFrame();
        auto png = shot("spin");
        ASSERT_TRUE(png->ok());
        // The farthest samples are about 85 pixels from the centre, under the 100 that stays
        // inside the square at any angle, so they all land on art and not on background.
        for (int dx : {-60, 0, 60})
            for (int dy : {-60, 0, 60}) {
                if (dx == 0 && dy == 0) continue;  // the seam between the halves
                EXPECT_TRUE(near(png->at(750 + dx, 300 + dy), png->at(250 + dx, 300 + dy), 60))
                    << dx << "," << dy;
            }
    }
}

}  // namespace
