#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/AudioBackend.h"
#include "engine/content/Assets.h"
#include "engine/content/AudioClip.h"

namespace {

using nlohmann::json;

/// A device that wants samples and records what it was given.
class FakeDevice final : public engine::AudioBackend {
public:
    bool open = true;
    std::vector<size_t> loaded;  // sample count per clip handle
    std::vector<int> unloaded;
    std::vector<int> played;     // clip handles
    std::vector<float> volumes;  // by voice

    bool available() const override { return true; }
    bool ready() const override { return open; }
    int loadClip(engine::PcmBuffer pcm) override {
        loaded.push_back(pcm.samples.size());
        return static_cast<int>(loaded.size()) - 1;
    }
    void unloadClip(int clip) override { unloaded.push_back(clip); }
    int play(int clip, bool) override {
        played.push_back(clip);
        volumes.push_back(1.f);
        return static_cast<int>(played.size()) - 1;
    }
    void setVolume(int voice, float volume) override {
        volumes.at(static_cast<size_t>(voice)) = volume;
    }
    void stop(int) override {}
    bool playing(int voice) const override { return voice >= 0; }
    void setMuted(bool) override {}
    void setPaused(bool) override {}
};

engine::AudioClip clipOf(const std::string& name, double seconds, bool loop) {
    engine::AudioClip c;
    c.name = name;
    c.loop = loop;
    c.recipe = {{"duration", seconds},
                {"loop", loop},
                {"layers", json::array({{{"wave", "sine"}, {"freq", 220}}})}};
    return c;
}

class AudioSystemModes : public ::testing::TestWithParam<int> {};

TEST_P(AudioSystemModes, EffectsAreMadeOffTheFrameAndSoundOnceTheDeviceHasThem) {
    engine::Workers workers(GetParam());
    FakeDevice device;
    device.open = false;  // still being opened
    engine::AudioSystem audio(device, workers);
    const engine::AudioClip hit = clipOf("hit", 0.1, false), music = clipOf("music", 0.5, true);
    audio.upload({&hit, &music});

    // Not ready yet: the play is recorded but nothing sounds, and nothing was made in the call.
    EXPECT_EQ(audio.play(hit, false, 7, 0.0), -1);
    ASSERT_EQ(audio.history().size(), 1u);
    EXPECT_EQ(audio.history()[0].clip, "hit");
    workers.pump(1000);
    audio.update();
    EXPECT_TRUE(device.loaded.empty());  // the device is not open yet

    device.open = true;
    audio.finishLoading();
    // Only the effect: music waits until it is played.
    ASSERT_EQ(device.loaded, std::vector<size_t>({4410}));
    EXPECT_GE(audio.play(hit, false, 7, 0.1), 0);
    EXPECT_EQ(device.played, std::vector<int>({0}));
}

TEST_P(AudioSystemModes, MusicStartsWhenItsSamplesArriveAndLeavesTheDeviceWhenItStops) {
    engine::Workers workers(GetParam());
    FakeDevice device;
    engine::AudioSystem audio(device, workers);
    const engine::AudioClip home = clipOf("home", 0.5, true), battle = clipOf("battle", 0.25, true);
    audio.upload({&home, &battle});

    audio.setMusicVolume(0.25f);
    audio.playMusic(home, 0.0);
    EXPECT_EQ(audio.currentMusic(), "home");
    // In-line, nothing is made before the next frames; a worker may already have made it.
    if (GetParam() == 0) {
        EXPECT_TRUE(device.played.empty());
    }
    audio.finishLoading();  // the next frames: it arrives and starts
    ASSERT_EQ(device.loaded, std::vector<size_t>({22050}));
    EXPECT_EQ(device.played, std::vector<int>({0}));
    EXPECT_FLOAT_EQ(device.volumes[0], 0.25f);  // started late, at the music's volume all the same
    audio.playMusic(home, 1.0);                 // the same music carries on
    EXPECT_EQ(device.played.size(), 1u);

    audio.playMusic(battle, 2.0);
    EXPECT_EQ(device.unloaded, std::vector<int>({0}));
    EXPECT_EQ(audio.currentMusic(), "battle");
    audio.finishLoading();
    EXPECT_EQ(device.loaded, std::vector<size_t>({22050, 11025}));
    EXPECT_EQ(device.played, std::vector<int>({0, 1}));
    audio.stopMusic();
    EXPECT_EQ(device.unloaded, std::vector<int>({0, 1}));
    EXPECT_EQ(audio.currentMusic(), "");
}

INSTANTIATE_TEST_SUITE_P(ThreadsAndInline, AudioSystemModes, ::testing::Values(0, 2),
                         [](const auto& info) {
                             return info.param == 0 ? std::string("Inline")
                                                    : std::string("Threads");
                         });

}  // namespace
