#include <cstdio>
#include <cstdlib>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = app::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "lanefighter: %s\n\n%s", error.c_str(), app::usage().c_str());
        return 1;
    }
    if (options->help) {
        std::printf("%s", app::usage().c_str());
        return 0;
    }
    // Saves are committed and closed inside run; nothing else needs taking apart on the way out.
    const int status = app::run(*options, true);
    std::fflush(nullptr);
    std::_Exit(status);
}
