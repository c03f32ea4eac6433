#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/content/AudioClip.h"
#include "engine/render/Camera.h"
#include "support/TestGame.h"

namespace {

// A spatial source sounds from where it stands across the main camera's view (narrowed, so the
// edge keeps some sound in the far ear); any other source, and any source without a camera,
// sounds in the middle.
TEST(AudioSourceTest, ASpatialSourceIsPlacedByWhereItStandsInTheView) {
    auto eng = testsupport::bareEngine();
    engine::AudioClip clip;
    clip.name = "hit";
    auto& device = static_cast<engine::NullAudioBackend&>(eng->audioBackend());
    auto play = [&](float x, bool spatial) {
        auto& s = eng->createObject("S").addComponent<engine::AudioSource>();
        s.clip.clip = &clip;
        s.spatial = spatial;
        s.transform().localPosition = {x, -3.6f, 0};
        s.play();
        return device.pan(device.voiceCount() - 1);
    };
    EXPECT_FLOAT_EQ(play(10, true), 0.f) << "no camera";

    auto& cam = eng->createObject("Camera").addComponent<engine::Camera>();
    cam.orthographicSize = 6;
    cam.aspect = 5.f / 3.f;  // 10 units either side
    cam.transform().localPosition = {6, 0, -10};
    struct Row {
        float x;
        bool spatial;
        float pan;
    };
    const Row rows[] = {{6, true, 0},       {16, true, 0.75f}, {-4, true, -0.75f},
                        {11, true, 0.375f}, {40, true, 0.75f}, {1, true, -0.375f},
                        {16, false, 0},     {-4, false, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.x);
        EXPECT_NEAR(play(r.x, r.spatial), r.pan, 1e-5f);
        EXPECT_NEAR(eng->audio().history().back().pan, r.pan, 1e-5f);
    }
    // A shared source (the sound manager's, far from the lane) heard from where a thing happened.
    auto& shared = eng->createObject("Shared").addComponent<engine::AudioSource>();
    shared.clip.clip = &clip;
    shared.transform().localPosition = {-500, 0, 0};
    shared.playFrom({16, -3.6f, 0});
    EXPECT_NEAR(device.pan(device.voiceCount() - 1), 0.75f, 1e-5f);
}

}  // namespace
