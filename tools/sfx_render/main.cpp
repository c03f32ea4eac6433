// sfx_render: renders sound recipes to WAV files so they can be heard and measured.
//   sfx_render <recipe.json|dir> <out.wav|outdir>
// Prints each clip's length, peak and RMS level, and exits non-zero if a recipe fails or a clip is
// silent or hits full scale.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"
#include "engine/io/FileSystem.h"

namespace {

double dbfs(double level) {
    return level > 0 ? 20.0 * std::log10(level) : -999.0;
}

// Renders one recipe file; false (with a message printed) when anything is wrong with it.
bool renderOne(const std::string& in, const std::string& out) {
    std::string error;
    auto text = engine::fs::readText(in, &error);
    if (!text) {
        fmt::print(stderr, "{}: {}\n", in, error);
        return false;
    }
    nlohmann::json recipe = nlohmann::json::parse(*text, nullptr, false);
    if (recipe.is_discarded()) {
        fmt::print(stderr, "{}: not valid JSON\n", in);
        return false;
    }
    engine::PcmBuffer pcm;
    if (!engine::synthesize(recipe, pcm, error)) {
        fmt::print(stderr, "{}: {}\n", in, error);
        return false;
    }
    if (!engine::fs::writeText(out, engine::wavBytes(pcm.samples, pcm.sampleRate, 1), &error)) {
        fmt::print(stderr, "{}\n", error);
        return false;
    }
    int peak = 0;
    double sum = 0;
    for (int16_t v : pcm.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
        sum += static_cast<double>(v) * v;
    }
    const double rms = std::sqrt(sum / std::max<size_t>(1, pcm.samples.size())) / 32768.0;
    fmt::print("{:<40} {:6.3f} s  peak {:6.1f} dBFS  rms {:6.1f} dBFS\n", out, pcm.seconds(),
               dbfs(peak / 32768.0), dbfs(rms));
    if (peak == 0 || rms < 1e-4) {
        fmt::print(stderr, "{}: silent\n", in);
        return false;
    }
    if (peak >= 32767) {
        fmt::print(stderr, "{}: reaches full scale\n", in);
        return false;
    }
    return true;
}

// "ui/click.json" becomes "click". The name must end in a five-character extension, which the
// ".json" listing in main provides.
std::string stem(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.size() - 5);  // ".json"
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "usage: sfx_render <recipe.json|dir> <out.wav|outdir>\n");
        return 2;
    }
    const std::string in = argv[1], out = argv[2];
    if (!engine::fs::isDirectory(in)) return renderOne(in, out) ? 0 : 1;

    std::string error;
    if (!engine::fs::makeDirectories(out, &error)) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    int failed = 0, total = 0;
    for (const std::string& rel : engine::fs::listFiles(in, ".json")) {
        ++total;
        if (!renderOne(engine::fs::join(in, rel), engine::fs::join(out, stem(rel) + ".wav")))
            ++failed;
    }
    fmt::print("{} clips, {} failed\n", total, failed);
    // A folder with no recipes counts as a failure, so a wrong path does not pass unnoticed.
    return failed == 0 && total > 0 ? 0 : 1;
}
