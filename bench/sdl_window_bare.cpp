// Baseline for start-up time and memory: the least an SDL game can do before its first frame.
// Opens a 1000x600 window, clears and presents one frame, prints the time taken and exits.
//   sdl_window_bare [--renderer gl|software]
// gl (the default) asks for an accelerated renderer; software takes SDL's own software renderer
// straight to the window's framebuffer (SDL_HINT_FRAMEBUFFER_ACCELERATION=0), as the game does
// where GL would be drawn by the processor: each path is measured against its own floor.
#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const auto mainEntered = std::chrono::steady_clock::now();

/// Milliseconds since the kernel started this process (10 ms resolution), or -1.
double msSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // Field 22 (starttime); fields after the name start at 3.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    const long ticks = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (field.empty() || ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const double startS = std::stod(field) / static_cast<double>(ticks);
    return (now.tv_sec + now.tv_nsec * 1e-9 - startS) * 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    bool software = false;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--renderer") == 0)
            software = std::strcmp(argv[i + 1], "software") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "best");
    SDL_Window* window =
        SDL_CreateWindow("sdl_window_bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1000,
                         600, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer = nullptr;
    if (software) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "SDL_CreateRenderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 20, 24, 32, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);

    timespec presented{};
    clock_gettime(CLOCK_MONOTONIC, &presented);
    const double sinceMain =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mainEntered)
            .count();
    const double sinceStart = msSinceProcessStart();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "first_present_ms=%.1f first_present_at_ns=%lld since_main_ms=%.1f max_rss_kb=%ld "
        "driver=%s renderer=%s\n",
        sinceStart >= 0 ? sinceStart : sinceMain,
        presented.tv_sec * 1000000000LL + presented.tv_nsec, sinceMain, usage.ru_maxrss,
        SDL_GetCurrentVideoDriver(), info.name ? info.name : "unknown");

    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
