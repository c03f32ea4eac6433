#include "app/Options.h"

#include <string_view>

#include "app/Numbers.h"

namespace app {

std::string usage() {
    return "usage: lanefighter [options]\n"
           "  --help               show this help\n"
           "  --headless           run without a window or sound device\n"
           "  --frames N           stop after N frames\n"
           "  --fixed-dt [SECONDS] advance a fixed step every frame (default 1/60)\n"
           "  --screenshot FILE    save frame N (with --frames N) or the last frame as PNG\n"
           "  --script FILE        replay input commands from FILE (wait, frame, click,\n"
           "                       click-service, key, pad, pointer, focus, expect-scene,\n"
           "                       screenshot, quit; first: seed, fixed-dt, level, setting,\n"
           "                       autoplay fights)\n"
           "  --record FILE        write what is pressed to FILE as a script that replays the run\n"
           "                       exactly (with its seed; implies --fixed-dt)\n"
           "  --autoplay           let the bots play: battles, and the menus between them\n"
           "  --level N            open the battle of level N directly\n"
           "  --seed S             seed the random source (repeatable runs)\n"
           "  --data-dir DIR       keep saved progress in DIR\n"
           "  --content DIR        load the game content from DIR\n"
           "  --fullscreen         start in full screen (F11 toggles)\n"
           "  --size WxH           window size (default 1000x600)\n"
           "  --dump-prefs         print every saved key and value at exit\n"
           "  --setting NAME=VALUE override a service setting of content/settings.json\n"
           "                       (also LF_NAME in the environment: LF_ADS_BANNERID for\n"
           "                       ads.bannerId), e.g. localAds.fail=video\n"
           "  --stats              print start-up time and peak memory at exit\n"
           "  --renderer NAME      auto (default), gl or software\n"
           "  --workers N          threads for loading and sounds (0: all on the frame loop)\n"
           "  --frame-log FILE     write each frame's scene and timings to FILE\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    auto need = [&](int& i, const char* flag) -> const char* {
        if (i + 1 >= argc) {
            error = std::string(flag) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        long long n = 0;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--dump-prefs")
            o.dumpPrefs = true;
        else if (a == "--stats")
            o.stats = true;
        else if (a == "--fixed-dt") {
            o.fixedDt = true;
            // Its seconds are optional: a next word that is no flag (a number, even "-0.1") is
            // taken as them.
            double number = 0;
            const bool nextIsSeconds =
                i + 1 < argc &&
                (argv[i + 1][0] != '-' || parseFinite(argv[i + 1], -1e300, 1e300, true, number));
            if (nextIsSeconds) {
                double v = 0;
                if (!parseFinite(argv[i + 1], 0, 1, false, v)) {
                    error = "--fixed-dt takes seconds between 0 and 1";
                    return std::nullopt;
                }
                o.fixedStep = static_cast<float>(v);
                o.fixedStepGiven = true;
                ++i;
            }
        } else if (a == "--frames") {
            const char* v = need(i, "--frames");
            if (!v) return std::nullopt;
            if (!parseWhole(v, 1, 100000000, n)) {
                error = "--frames takes a positive whole number";
                return std::nullopt;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--level") {
            const char* v = need(i, "--level");
            if (!v) return std::nullopt;
            if (!parseWhole(v, 1, 1000, n)) {
                error = "--level takes a level number";
                return std::nullopt;
            }
            o.level = static_cast<int>(n);
        } else if (a == "--seed") {
            const char* v = need(i, "--seed");
            if (!v) return std::nullopt;
            if (!parseWhole(v, 0, (1LL << 62), n)) {
                error = "--seed takes a whole number";
                return std::nullopt;
            }
            o.seed = static_cast<uint64_t>(n);
            o.seedGiven = true;
        } else if (a == "--size") {
            const char* v = need(i, "--size");
            if (!v) return std::nullopt;
            const std::string size = v;
            const auto x = size.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !parseWhole(size.substr(0, x), 100, 10000, w) ||
                !parseWhole(size.substr(x + 1), 60, 10000, h)) {
                error = "--size takes WIDTHxHEIGHT, e.g. 1280x768";
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--setting") {
            const char* v = need(i, "--setting");
            if (!v) return std::nullopt;
            std::string_view text = v;
            const size_t eq = text.find('=');
            if (eq == std::string_view::npos || eq == 0) {
                error = "--setting takes NAME=VALUE, e.g. localAds.fail=video";
                return std::nullopt;
            }
            o.settings.emplace_back(std::string(text.substr(0, eq)),
                                    std::string(text.substr(eq + 1)));
        } else if (a == "--renderer") {
            const char* v = need(i, "--renderer");
            if (!v) return std::nullopt;
            o.renderer = v;
            if (o.renderer != "auto" && o.renderer != "gl" && o.renderer != "software") {
                error = "--renderer takes auto, gl or software";
                return std::nullopt;
            }
        } else if (a == "--workers") {
            const char* v = need(i, "--workers");
            if (!v) return std::nullopt;
            if (!parseWhole(v, 0, 64, n)) {
                error = "--workers takes a number of threads from 0 to 64";
                return std::nullopt;
            }
            o.workers = static_cast<int>(n);
        } else if (a == "--frame-log") {
            const char* v = need(i, "--frame-log");
            if (!v) return std::nullopt;
            o.frameLog = v;
        } else if (a == "--screenshot" || a == "--script" || a == "--record" || a == "--data-dir" ||
                   a == "--content") {
            const char* v = need(i, argv[i]);
            if (!v) return std::nullopt;
            // An empty path would quietly mean "the default" (for --data-dir the real save).
            if (!*v) {
                error = std::string(a) + " needs a path, not an empty word";
                return std::nullopt;
            }
            std::string& target = a == "--screenshot" ? o.screenshot
                                  : a == "--script"   ? o.script
                                  : a == "--record"   ? o.record
                                  : a == "--data-dir" ? o.dataDir
                                                      : o.contentDir;
            target = v;
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
