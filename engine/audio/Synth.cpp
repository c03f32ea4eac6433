/*
 * Checks a JSON recipe and turns it into Events that point at Voices, then has the signal code add
 * each one to a float mix and finish that mix as 16-bit samples. Checking, counting and rendering
 * share one path, run into build, so a recipe is judged by the same rules whichever entry point is
 * used. A Reader carries the first error through the parsing helpers, and each stage tests it
 * before relying on what was read. Tracks are read before layers, because the notes may set the
 * clip length that a layer's start and default length depend on.
 */
#include "engine/audio/Synth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <vector>

#include "engine/audio/SynthRender.h"

namespace engine {
namespace {

using nlohmann::json;
using synth::Event;
using synth::Voice;
using synth::Wave;

// Caps the clip and also each written attack, decay, release, start and length.
constexpr double kMaxSeconds = 30.0;
constexpr size_t kMaxLayers = 64;
constexpr size_t kMaxTracks = 16;
// Counts pitches, so a three-note chord uses three and a rest none. Layers are added after the
// notes and have their own cap.
constexpr size_t kMaxEvents = 8192;
// 1920 voice-seconds: as much as 64 sounds that each fill a 30 s clip.
constexpr double kMaxVoiceSeconds = 64 * kMaxSeconds;

// Reads fields and keeps the first error; later reads return defaults so parsing can run on.
class Reader {
public:
    // The string must be empty on entry, since any text in it already counts as a failure.
    explicit Reader(std::string& error) : error_(error) {}
    [[nodiscard]] bool ok() const { return error_.empty(); }

    // Returns false in every case, so callers can write "return r.fail(...)". Later messages are
    // dropped because they are often consequences of the first.
    bool fail(const std::string& path, const std::string& what) {
        if (error_.empty()) error_ = (path.empty() ? "recipe" : path) + ": " + what;
        return false;
    }

    // Rejects keys outside keys (and outside the voice fields when voice is set).
    bool object(const json& j, const std::string& path, std::initializer_list<const char*> keys,
                bool voice = false);

    // Gives a value inside [lo, hi] or def. The default itself is not range-checked, which lets a
    // caller use one outside the range to mean "not given".
    double number(const json& j, const std::string& path, const char* key, double def, double lo,
                  double hi, bool required = false) {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) fail(join(path, key), "missing");
            return def;
        }
        double v = it->is_number() ? it->get<double>() : NAN;
        // NaN has to be caught here: both range comparisons below are false for it, so it would
        // pass as valid.
        if (!it->is_number() || !std::isfinite(v)) {
            fail(join(path, key), "expected a number");
            return def;
        }
        if (v < lo || v > hi) {
            fail(join(path, key),
                 fmt::format("must be between {:g} and {:g}, got {:g}", lo, hi, v));
            return def;
        }
        return v;
    }

    // "layers[0]" and "freq" give "layers[0].freq"; a top-level key stands alone.
    static std::string join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

private:
    std::string& error_;
};

// Must list every field readVoice looks up: one left out here is refused as unknown before it is
// ever read.
const char* const kVoiceKeys[] = {"wave", "gain",    "attack",     "decay",    "sustain", "release",
                                  "duty", "lowpass", "lowpassEnd", "highpass", "vibrato"};

// Call this before reading an object's fields, and stop when it returns false.
bool Reader::object(const json& j, const std::string& path, std::initializer_list<const char*> keys,
                    bool voice) {
    if (!j.is_object()) return fail(path, "expected an object");
    auto listed = [](const std::string& k, const char* const* b, const char* const* e) {
        return std::any_of(b, e, [&](const char* name) { return k == name; });
    };
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        // "comment" is accepted in every object, with any value, so designers can leave notes in a
        // recipe.
        bool known = k == "comment" || listed(k, keys.begin(), keys.end()) ||
                     (voice && listed(k, std::begin(kVoiceKeys), std::end(kVoiceKeys)));
        if (!known) return fail(join(path, k), "unknown field");
    }
    return true;
}

// Runs on after an error with defaults in the failed fields, so the result is usable only while
// r.ok() holds.
Voice readVoice(Reader& r, const json& j, const std::string& path) {
    Voice v;
    auto w = j.find("wave");
    if (w == j.end()) {
        r.fail(Reader::join(path, "wave"), "missing");
    } else if (!w->is_string()) {
        r.fail(Reader::join(path, "wave"), "expected a string");
    } else {
        const std::string& s = w->get_ref<const std::string&>();
        if (s == "sine")
            v.wave = Wave::Sine;
        else if (s == "square")
            v.wave = Wave::Square;
        else if (s == "triangle")
            v.wave = Wave::Triangle;
        else if (s == "saw")
            v.wave = Wave::Saw;
        else if (s == "noise")
            v.wave = Wave::Noise;
        else
            r.fail(Reader::join(path, "wave"),
                   "unknown wave '" + s + "' (expected sine, square, triangle, saw or noise)");
    }
    v.gain = r.number(j, path, "gain", 1, 0, 4);
    v.attack = r.number(j, path, "attack", 0.005, 0, kMaxSeconds);
    v.decay = r.number(j, path, "decay", 0, 0, kMaxSeconds);
    v.sustain = r.number(j, path, "sustain", 1, 0, 1);
    v.release = r.number(j, path, "release", 0.02, 0, kMaxSeconds);
    v.duty = r.number(j, path, "duty", 0.5, 0.01, 0.99);
    // 0 means no filter and comes only from leaving the field out; a written cutoff must be at
    // least 10.
    v.lowpass = r.number(j, path, "lowpass", 0, 10, 20000);
    // Defaults to the starting cutoff, which gives a filter that does not sweep.
    v.lowpassEnd = r.number(j, path, "lowpassEnd", v.lowpass, 10, 20000);
    if (j.contains("lowpassEnd") && !j.contains("lowpass"))
        r.fail(Reader::join(path, "lowpassEnd"), "needs lowpass");
    v.highpass = r.number(j, path, "highpass", 0, 10, 20000);
    auto vib = j.find("vibrato");
    // Without the object, the zeros set in Voice stay. With it, rate and depth are both required.
    if (vib != j.end()) {
        std::string vp = Reader::join(path, "vibrato");
        if (r.object(*vib, vp, {"rate", "depth", "delay"})) {
            v.vibRate = r.number(*vib, vp, "rate", 0, 0.1, 50, true);
            v.vibDepth = r.number(*vib, vp, "depth", 0, 0, 12, true);
            v.vibDelay = r.number(*vib, vp, "delay", 0, 0, kMaxSeconds);
        }
    }
    return v;
}

// Equal temperament, A4 = 440 Hz; returns 0 for a malformed name.
double noteFrequency(const std::string& name) {
    // Semitones above C, because octave numbers change at C rather than at A.
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semi = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++semi, ++i;
    else if (name[i] == 'b')
        --semi, ++i;
    // Exactly one digit must remain. The length test comes first, so "C#" is refused before
    // name[i] is looked at, and "C10" fails too.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return 0;
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz. Cb4 gives 60 - 1 = 59, the same as B3, so
    // accidentals may cross an octave.
    int midi = 12 * (name[i] - '0' + 1) + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The whole text must be a number: "0.5x" fails. strtod also accepts "inf" and "nan", which the
// finite test refuses. v may be overwritten even on failure.
bool parseNumber(const std::string& s, double& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(v);
}

// What all notes of a track share. bendRatio multiplies the start frequency: a bend of -24
// semitones gives 0.25.
struct TrackPlan {
    const Voice* voice;
    double gate, bendRatio;
};

// Appends the events of one line of notes, starting at beat pos; false on a bad token.
bool readNoteLine(Reader& r, const std::string& line, const std::string& path,
                  const TrackPlan& plan, double beatSeconds, double& pos,
                  std::vector<Event>& events) {
    size_t i = 0;
    int index = 0;
    while (i < line.size()) {
        // A bar line also ends a token, so "C4|D4" is two notes. The cast matters because isspace
        // is undefined for negative char values.
        if (std::isspace(static_cast<unsigned char>(line[i])) || line[i] == '|') {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) &&
               line[end] != '|')
            ++end;
        std::string token = line.substr(i, end - i);
        i = end;
        ++index;
        // Quotes the full token, even once pitch has been cut down; index counts from 1 within
        // this line.
        auto bad = [&](const std::string& why) {
            return r.fail(path, fmt::format("bad note '{}' (token {}): {}", token, index, why));
        };
        std::string pitch = token;
        double beats = 1, velocity = 1;
        size_t at = pitch.find('@');
        if (at != std::string::npos) {
            if (!parseNumber(pitch.substr(at + 1), velocity) || velocity < 0 || velocity > 1)
                return bad("velocity must be a number from 0 to 1");
            pitch.resize(at);
        }
        size_t colon = pitch.find(':');
        if (colon != std::string::npos) {
            if (!parseNumber(pitch.substr(colon + 1), beats) || beats <= 0 || beats > 64)
                return bad("beats must be a number above 0 and at most 64");
            pitch.resize(colon);
        }
        if (pitch != "R" && pitch != "r") {
            size_t from = 0;
            // "<=" lets an empty last part be seen: "C4+" yields "" after the plus, which has no
            // frequency and is reported. After the final part, from is size + 1 and the loop ends.
            while (from <= pitch.size()) {
                size_t plus = std::min(pitch.find('+', from), pitch.size());
                double f = noteFrequency(pitch.substr(from, plus - from));
                if (f <= 0) return bad("expected a pitch like C4, F#3 or Bb5, or R for a rest");
                if (events.size() >= kMaxEvents)
                    return r.fail(path,
                                  fmt::format("more than {} notes in the recipe", kMaxEvents));
                // At 0.5 s a beat, a 2-beat note at beat 2 with gate 0.9 starts at 1 s and is held
                // for 0.9 s. The notes of a chord share start and length.
                events.push_back({plan.voice, f, f * plan.bendRatio, true, pos * beatSeconds,
                                  beats * beatSeconds * plan.gate, velocity});
                from = plus + 1;
            }
        }
        // Moves on by the full beats, not the gated length, so the gate never shifts later notes.
        pos += beats;
    }
    return true;
}

// Reads one track into events; returns its length in seconds (0 after an error).
double readTrack(Reader& r, const json& t, const std::string& path, double beatSeconds,
                 Voice& voice, std::vector<Event>& events) {
    if (!r.object(t, path, {"notes", "repeat", "gate", "bend"}, true)) return 0;
    voice = readVoice(r, t, path);
    // Events keep this pointer, so voice must be the caller's lasting slot and not a local copy.
    TrackPlan plan{&voice, r.number(t, path, "gate", 0.9, 0.01, 1),
                   std::pow(2.0, r.number(t, path, "bend", 0, -96, 96) / 12.0)};
    const double repeat = r.number(t, path, "repeat", 1, 1, 256);
    if (r.ok() && repeat != std::floor(repeat)) r.fail(path + ".repeat", "expected a whole number");

    std::vector<std::pair<std::string, std::string>> lines;  // text, path for messages
    auto notes = t.find("notes");
    if (notes == t.end()) {
        r.fail(path + ".notes", "missing");
    } else if (notes->is_string()) {
        lines.emplace_back(notes->get<std::string>(), path + ".notes");
    } else if (notes->is_array()) {
        for (size_t i = 0; i < notes->size(); ++i) {
            std::string lp = fmt::format("{}.notes[{}]", path, i);
            if (!(*notes)[i].is_string())
                r.fail(lp, "expected a string");
            else
                lines.emplace_back((*notes)[i].get<std::string>(), lp);
        }
    } else {
        r.fail(path + ".notes", "expected a string or an array of strings");
    }
    double pos = 0;
    // pos runs on through lines and repeats, so each line starts where the last one ended. The
    // break leaves only the inner loop; r.ok() then stops the repeats.
    for (int k = 0; k < static_cast<int>(repeat) && r.ok(); ++k)
        for (const auto& line : lines)
            if (!readNoteLine(r, line.first, line.second, plan, beatSeconds, pos, events)) break;
    // Catches text holding only spaces or bar lines. A track of rests passes, since rests advance
    // pos.
    if (r.ok() && pos <= 0) r.fail(path + ".notes", "no notes");
    // Includes rests at the end but not the release of the last note, which build adds for
    // one-shots.
    return r.ok() ? pos * beatSeconds : 0;
}

// duration must be the clip's final length, as start is checked against it.
Event readLayer(Reader& r, const json& l, const std::string& path, const Voice& voice,
                double duration) {
    Event e{&voice, 0, 0, true, 0, 0, 1};
    bool noise = voice.wave == Wave::Noise;
    // Only noise may go without a frequency; its 0 then means white noise.
    e.freq = r.number(l, path, "freq", 0, 1, 20000, !noise);
    e.freqEnd = r.number(l, path, "freqEnd", e.freq, 1, 20000);
    if (l.contains("freqEnd") && !l.contains("freq")) r.fail(path + ".freqEnd", "needs freq");
    auto sweep = l.find("sweep");
    if (sweep != l.end()) {
        // A value that is not a string equals neither word, so it ends in the same error.
        if (*sweep == "linear")
            e.expSweep = false;
        else if (*sweep != "exp")
            r.fail(path + ".sweep", "expected \"exp\" or \"linear\"");
    }
    e.start = r.number(l, path, "start", 0, 0, kMaxSeconds);
    if (r.ok() && e.start >= duration)
        r.fail(path + ".start",
               fmt::format("{:g} s is past the end of the clip ({:g} s)", e.start, duration));
    // In a 2 s clip, a start of 0.5 and release of 0.3 leave 1.2 s. A release longer than the
    // remaining time gives 0, so the sound is all release.
    double rest = std::max(0.0, duration - e.start - voice.release);
    e.length = r.number(l, path, "length", rest, 0, kMaxSeconds);
    return e;
}

// Fills out only when render is set, and count, if given, only after every check has passed.
bool build(const json& recipe, PcmBuffer& out, std::string& error, bool render, size_t* count) {
    Reader r(error);
    if (!r.object(recipe, "", {"duration", "volume", "seed", "loop", "layers", "tracks", "tempo"}))
        return false;
    const double volume = r.number(recipe, "", "volume", 0.8, 0, 1);
    bool loop = false;
    if (auto it = recipe.find("loop"); it != recipe.end()) {
        if (!it->is_boolean()) return r.fail("loop", "expected true or false");
        loop = it->get<bool>();
    }
    uint64_t seed = 1;
    if (auto it = recipe.find("seed"); it != recipe.end()) {
        // The JSON library stores 2.0 as a floating-point number, so it is refused.
        if (!it->is_number_integer() || it->get<long long>() < 0)
            return r.fail("seed", "expected a whole number of at least 0");
        seed = it->get<uint64_t>();
    }
    // Stands in for an absent or refused list. It must outlive the references listOf hands out.
    const json empty = json::array();
    auto listOf = [&](const char* key, size_t max) -> const json& {
        auto it = recipe.find(key);
        if (it == recipe.end()) return empty;
        // Leaving the list out is allowed, but writing an empty one is an error.
        if (!it->is_array() || it->empty())
            r.fail(key, "expected a non-empty array");
        else if (it->size() > max)
            r.fail(key, fmt::format("more than {} entries", max));
        else
            return *it;
        return empty;
    };
    const json& layers = listOf("layers", kMaxLayers);
    const json& tracks = listOf("tracks", kMaxTracks);
    if (!r.ok()) return false;
    if (layers.empty() && tracks.empty()) return r.fail("recipe", "needs layers or tracks");

    // Voices live in one vector sized up front so events can point into it.
    std::vector<Voice> voices(layers.size() + tracks.size());
    std::vector<Event> events;
    double tracksEnd = 0;
    if (!tracks.empty()) {
        const double tempo = r.number(recipe, "", "tempo", 120, 20, 400, true);
        for (size_t i = 0; i < tracks.size() && r.ok(); ++i) {
            // Layers own the first slots of voices: with two layers, the first track uses slot 2.
            double len = readTrack(r, tracks[i], fmt::format("tracks[{}]", i), 60.0 / tempo,
                                   voices[layers.size() + i], events);
            tracksEnd = std::max(tracksEnd, len);
        }
        if (!r.ok()) return false;
        // One note of a beat at 120 bpm with gate 0.9 and release 0.2 ends at 0.65 s, so a
        // one-shot grows to that. A loop stays at 0.5 s to keep the beat, and its tail wraps onto
        // the start.
        if (!loop)
            for (const Event& e : events)
                tracksEnd = std::max(tracksEnd, e.start + e.length + e.voice->release);
    }
    double duration = tracksEnd;
    // A written duration overrides the length of the notes; what runs past it is dropped or
    // wrapped.
    if (recipe.contains("duration") || tracks.empty())
        duration = r.number(recipe, "", "duration", 0, 0.001, kMaxSeconds, true);
    else if (duration > kMaxSeconds)
        return r.fail("tracks", fmt::format("the notes last {:.1f} s, more than {:g} s", duration,
                                            kMaxSeconds));
    if (!r.ok()) return false;

    for (size_t i = 0; i < layers.size() && r.ok(); ++i) {
        std::string path = fmt::format("layers[{}]", i);
        if (!r.object(layers[i], path, {"freq", "freqEnd", "sweep", "start", "length"}, true))
            break;
        voices[i] = readVoice(r, layers[i], path);
        if (r.ok()) events.push_back(readLayer(r, layers[i], path, voices[i], duration));
    }
    if (!r.ok()) return false;

    // Bounds the work a recipe can ask for, whatever its note count and release times.
    double voiceSeconds = 0;
    // Time past the clip's end is not counted: a 40 s sound in a 30 s clip adds 30.
    for (const Event& e : events) voiceSeconds += std::min(e.length + e.voice->release, duration);
    if (voiceSeconds > kMaxVoiceSeconds)
        return r.fail("recipe",
                      fmt::format("too much sound at once ({:.0f} voice-seconds, at most {:g})",
                                  voiceSeconds, kMaxVoiceSeconds));

    // A written duration is at least 0.001 s, or 44 samples, but a track of tiny beats can round
    // to 0.
    if (std::llround(duration * synth::kRate) <= 0)
        return r.fail("duration", "shorter than one sample");
    // Must stay the same expression as the size of mix below, or the reported count would differ
    // from what is rendered.
    if (count) *count = static_cast<size_t>(std::llround(duration * synth::kRate));
    if (!render) return true;
    std::vector<float> mix(static_cast<size_t>(std::llround(duration * synth::kRate)), 0.f);
    for (size_t i = 0; i < events.size(); ++i) {
        // Gives each event its own noise: seed 2 and event 3 start from 2000009, which splitMix
        // then scrambles. Notes come before layers in events, so adding a note changes the noise
        // of everything after it.
        uint64_t s = seed * 1000003u + i;
        synth::render(events[i], synth::splitMix(s), loop, mix);
    }
    // Has to follow the last render, because the peak is known only once all events are in the
    // mix.
    synth::finish(mix, volume, loop, out);
    return true;
}

}  // namespace

namespace {
// Clears error first, since Reader would take old text for a failure. Exceptions, such as running
// out of memory, become an ordinary error message.
bool run(const nlohmann::json& recipe, PcmBuffer& out, std::string& error, bool render,
         size_t* count = nullptr) {
    out.samples.clear();
    error.clear();
    bool ok = false;
    try {
        ok = build(recipe, out, error, render, count);
    } catch (const std::exception& e) {
        error = std::string("recipe: ") + e.what();
        ok = false;
    }
    // On failure the caller gets no partial samples and always gets a message.
    if (!ok) {
        out.samples.clear();
        if (error.empty()) error = "recipe: cannot be rendered";
    }
    return ok;
}
}  // namespace

bool synthesize(const nlohmann::json& recipe, PcmBuffer& out, std::string& error) {
    return run(recipe, out, error, true);
}

std::string synthBuildStamp() {
    // Both compile times are needed, because a change to one source file may recompile only that
    // file.
    return std::string(__DATE__ " " __TIME__ " / ") + synth::renderBuildStamp();
}

bool checkRecipe(const nlohmann::json& recipe, std::string& error) {
    // Needed only as an argument: without render, build returns before it allocates the mix.
    PcmBuffer unused;
    return run(recipe, unused, error, false);
}

size_t sampleCountOf(const nlohmann::json& recipe) {
    PcmBuffer unused;
    std::string error;
    size_t count = 0;
    return run(recipe, unused, error, false, &count) ? count : 0;
}

int synthSampleRate() {
    return synth::kRate;
}

}  // namespace engine
