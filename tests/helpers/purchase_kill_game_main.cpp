// Buys the "gem3" pack in the real game (headless) and stops dead at one step of crediting it,
// for the kill tests:
//   purchase_kill_game_main <content-dir> <data-dir> <step>
// step: before-credit (the purchase is recorded as pending, nothing credited yet),
// after-credit (gems credited and the purchase marked, not yet answered), after-answer
// (answered complete and removed). Prints "stopped <step>" there and waits to be killed.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Click.h"
#include "tests/support/HelperGame.h"

namespace {

std::string gStep;

[[noreturn]] void stopHere() {
    std::printf("stopped %s\n", gStep.c_str());
    std::fflush(stdout);
    for (;;) pause();
}

/// The real store, with a stop at the chosen step.
class StoppingStore final : public testsupport::ForwardingPrefStore {
public:
    using ForwardingPrefStore::ForwardingPrefStore;
    bool transaction(const std::function<bool()>& body) override {
        if (gStep == "before-credit") stopHere();
        const bool ok = ForwardingPrefStore::transaction(body);
        if (gStep == "after-credit") stopHere();
        return ok;
    }
    void removePendingPurchase(const std::string& t) override {
        ForwardingPrefStore::removePendingPurchase(t);
        if (gStep == "after-answer") stopHere();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: %s <content-dir> <data-dir> before-credit|after-credit|after-answer\n",
                     argv[0]);
        return 2;
    }
    gStep = argv[3];
    auto eng = testsupport::startHelperGame<StoppingStore>(argv[1], argv[2]);
    if (!eng) return 1;
    auto seconds = [&](float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) eng->step(1.f / 60.f);
    };
    seconds(3);  // boot to the hub; the store has answered by then
    if (!engine::click(*eng, "Canvas/GemLabel/Store") ||
        (seconds(0.1f), !engine::click(*eng, "Canvas/StorePanel/Frame/Pack3/Buy")) ||
        !eng->services().pressButton("store.buy")) {
        std::fprintf(stderr, "could not buy the pack\n");
        return 1;
    }
    seconds(2);
    std::fprintf(stderr, "never reached %s\n", gStep.c_str());
    return 3;
}
