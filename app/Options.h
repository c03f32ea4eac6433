#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

/// The command line.
struct Options {
    bool help = false;
    bool headless = false;
    bool autoplay = false;
    /// A script's "autoplay fights": the battle bot fights, the script does the rest.
    bool botFightsOnly = false;
    bool fullscreen = false;
    bool dumpPrefs = false;
    bool stats = false;  ///< print start-up time and peak memory at exit
    bool fixedDt = false;
    float fixedStep = 1.f / 60.f;
    bool fixedStepGiven = false;  ///< --fixed-dt came with its seconds
    int frames = -1;              ///< stop after this many frames; -1 runs until quit
    int level = 0;                ///< open this battle directly; 0 for the normal start
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string screenshot;
    std::string script;
    std::string record;  ///< --record: write the run's input as a script
    std::string dataDir;
    std::string contentDir;
    /// --setting NAME=VALUE, in order: overrides of the services' settings.
    std::vector<std::pair<std::string, std::string>> settings;
    int width = 1000;
    int height = 600;
    std::string renderer = "auto";  ///< auto, gl or software
    int workers = -1;               ///< threads for background work; -1 the default, 0 in-line
    std::string frameLog;           ///< file for one line of timings per frame
};

/// Parses argv. On a bad command line returns nullopt and sets error.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string usage();

}  // namespace app
