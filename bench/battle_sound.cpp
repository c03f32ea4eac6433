// What a busy battle sounds like: one battle, headless, with the bot fighting for a fighter who
// cannot fall (so the fight never lets up), recorded through the game's own mixer as the sound
// device would play it. Three runs from the same seed give the same fight: the whole mix, the
// music alone and the effects alone. Writes battle_mix.wav, battle_music.wav and
// battle_effects.wav into --out and prints, for the mix, its peak (and how many samples reach
// full scale), its RMS level and the balance of its two channels; and how far the hits (the
// fighter's strikes and the enemies' hit cues) stand over the music's loud moments: each hit's
// loudest 30 ms in the effects against the music's 95th percentile of 30 ms. bench/loudness.sh
// adds the integrated loudness (ffmpeg's ebur128 filter).
//   battle_sound [--level N] [--seed S] [--seconds T] [--out DIR]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/backend/OfflineAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameSession.h"
#include "game/bots/AutoplayBot.h"
#include "game/core/ContentNames.h"

namespace {

constexpr int kRate = 44100;

struct Options {
    int level = 12;
    uint64_t seed = 1;
    double seconds = 60;
    std::string out = ".";
};

enum class Stem { Mix, Music, Effects };

struct Recording {
    std::vector<int16_t> samples;  // stereo frames
    std::vector<double> hits;      // seconds into the recording
    std::vector<std::string> hitClips;
};

/// Plays the battle and records it; empty on failure.
Recording record(const Options& o, Stem stem) {
    engine::OfflineAudioBackend* device = nullptr;
    app::EngineSetup setup;
    setup.contentDir = app::defaultContentDir();
    setup.render = false;
    setup.seed = o.seed;
    setup.headlessAudio = [&device]() -> std::unique_ptr<engine::AudioBackend> {
        auto d = std::make_unique<engine::OfflineAudioBackend>(kRate, 2);
        device = d.get();
        return d;
    };
    std::string error;
    auto eng = app::makeEngine(setup, error);
    if (!eng || !device) {
        std::fprintf(stderr, "battle_sound: %s\n", error.c_str());
        return {};
    }
    for (engine::PrefKey k : {game::keys::BaseDefLevel, game::keys::BaseHealthLevel})
        eng->prefs().setInt(k, 100);
    if (stem == Stem::Music) eng->prefs().setInt(game::keys::EffectsVolume, 0);
    if (stem == Stem::Effects) eng->prefs().setInt(game::keys::MusicVolume, 0);
    game::GameSession session(*eng, {o.level, false});
    session.begin();
    game::AutoplayBot bot(*eng);
    const float dt = 1.f / 60.f;
    // Every clip on the device before the fight, the music as soon as it is asked for.
    eng->step(dt);
    eng->audio().finishLoading();
    Recording r;
    const std::set<std::string> hitClips = {"punch", "sword", "enemy_hit"};
    const auto frames = static_cast<long>(o.seconds * 60);
    for (long i = 0; i < frames; ++i) {
        eng->audio().clearHistory();
        eng->step(dt);
        bot.afterFrame();
        eng->audio().finishLoading();
        for (const auto& p : eng->audio().history())
            if (hitClips.count(p.clip)) {
                r.hits.push_back(static_cast<double>(device->recording().size()) / 2 / kRate);
                r.hitClips.push_back(p.clip);
            }
        device->advance(dt);
    }
    r.samples = device->recording();
    return r;
}

double db(double level) {
    return level > 0 ? 20 * std::log10(level) : -120;
}

/// RMS of both channels over frames [from, from + n), full scale 1.
double rms(const std::vector<int16_t>& s, size_t from, size_t n) {
    double sum = 0;
    size_t count = 0;
    for (size_t i = 2 * from; i < std::min(s.size(), 2 * (from + n)); ++i, ++count)
        sum += static_cast<double>(s[i]) * s[i];
    return count ? std::sqrt(sum / static_cast<double>(count)) / 32768.0 : 0;
}

bool write(const std::string& path, const std::vector<int16_t>& samples) {
    std::string error;
    if (engine::fs::writeText(path, engine::wavBytes(samples, kRate, 2), &error)) return true;
    std::fprintf(stderr, "battle_sound: %s\n", error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const std::string v = i + 1 < argc ? argv[i + 1] : "";
        if (a == "--level")
            o.level = std::atoi(v.c_str()), ++i;
        else if (a == "--seed")
            o.seed = std::strtoull(v.c_str(), nullptr, 10), ++i;
        else if (a == "--seconds")
            o.seconds = std::atof(v.c_str()), ++i;
        else if (a == "--out")
            o.out = v, ++i;
        else {
            std::printf("usage: battle_sound [--level N] [--seed S] [--seconds T] [--out DIR]\n");
            return a == "--help" ? 0 : 1;
        }
    }
    engine::Log::setEchoToStderr(false);
    const Recording mix = record(o, Stem::Mix);
    const Recording music = record(o, Stem::Music);
    const Recording effects = record(o, Stem::Effects);
    if (mix.samples.empty() || music.samples.empty() || effects.samples.empty()) return 1;
    if (!write(o.out + "/battle_mix.wav", mix.samples) ||
        !write(o.out + "/battle_music.wav", music.samples) ||
        !write(o.out + "/battle_effects.wav", effects.samples))
        return 1;

    int peak = 0;
    long fullScale = 0;
    double left = 0, right = 0;
    for (size_t i = 0; i < mix.samples.size(); ++i) {
        const int v = std::abs(static_cast<int>(mix.samples[i]));
        peak = std::max(peak, v);
        if (v >= 32767) ++fullScale;
        (i % 2 ? right : left) += static_cast<double>(v) * v;
    }
    const size_t frames = mix.samples.size() / 2;
    const size_t window = kRate * 30 / 1000;
    std::vector<double> musicWindows;
    for (size_t at = 0; at + window <= frames; at += window / 2)
        musicWindows.push_back(rms(music.samples, at, window));
    std::sort(musicWindows.begin(), musicWindows.end());
    const double musicLoud =
        musicWindows.empty() ? 0 : musicWindows[musicWindows.size() * 95 / 100];
    std::vector<double> over;
    std::map<std::string, std::vector<double>> overByClip;
    for (size_t h = 0; h < effects.hits.size(); ++h) {
        const auto at = static_cast<size_t>(effects.hits[h] * kRate);
        double loudest = 0;
        for (size_t w = at; w < at + kRate / 10; w += window / 4)
            loudest = std::max(loudest, rms(effects.samples, w, window));
        over.push_back(db(loudest) - db(musicLoud));
        overByClip[effects.hitClips[h]].push_back(over.back());
    }
    auto pick = [](std::vector<double> v, double q) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
    };
    std::printf(
        "level %d, seed %llu, %.0f s: peak %d of 32767 (%.2f dBFS), %ld samples at full scale; "
        "RMS %.1f dBFS; channels L %.1f / R %.1f dBFS\n",
        o.level, static_cast<unsigned long long>(o.seed), o.seconds, peak, db(peak / 32768.0),
        fullScale, db(rms(mix.samples, 0, frames)),
        db(std::sqrt(left / static_cast<double>(frames)) / 32768.0),
        db(std::sqrt(right / static_cast<double>(frames)) / 32768.0));
    std::printf(
        "hits over the music's loud moments (%zu hits): median %+.1f dB, 10th percentile %+.1f dB, "
        "lowest %+.1f dB; music 95th percentile %.1f dBFS\n",
        over.size(), pick(over, 0.5), pick(over, 0.1), pick(over, 0), db(musicLoud));
    for (const auto& [clip, v] : overByClip)
        std::printf("  %s (%zu): median %+.1f dB, lowest %+.1f dB\n", clip.c_str(), v.size(),
                    pick(v, 0.5), pick(v, 0));
    return 0;
}
