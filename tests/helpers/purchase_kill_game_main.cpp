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

namespace {

std::string gStep;

[[noreturn]] void stopHere() {
    std::printf("stopped %s\n", gStep.c_str());
    std::fflush(stdout);
    for (;;) pause();
}

/// The real store, with a stop at the chosen step.
class StoppingStore final : public engine::PrefStore {
public:
    explicit StoppingStore(std::unique_ptr<engine::PrefStore> inner) : inner_(std::move(inner)) {}
    int32_t getInt(engine::PrefKey k, int32_t f) const override { return inner_->getInt(k, f); }
    void setInt(engine::PrefKey k, int32_t v) override { inner_->setInt(k, v); }
    bool hasKey(engine::PrefKey k) const override { return inner_->hasKey(k); }
    void save() override { inner_->save(); }
    std::vector<std::pair<std::string, int32_t>> entries() const override {
        return inner_->entries();
    }
    bool transaction(const std::function<bool()>& body) override {
        if (gStep == "before-credit") stopHere();
        const bool ok = inner_->transaction(body);
        if (gStep == "after-credit") stopHere();
        return ok;
    }
    bool addPendingPurchase(const std::string& t, const std::string& p) override {
        return inner_->addPendingPurchase(t, p);
    }
    engine::CreditMark markPurchaseCredited(const std::string& t, const std::string& p) override {
        return inner_->markPurchaseCredited(t, p);
    }
    void removePendingPurchase(const std::string& t) override {
        inner_->removePendingPurchase(t);
        if (gStep == "after-answer") stopHere();
    }
    std::vector<engine::PendingPurchase> pendingPurchases() const override {
        return inner_->pendingPurchases();
    }

private:
    std::unique_ptr<engine::PrefStore> inner_;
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
    engine::Log::setEchoToStderr(false);
    app::EngineSetup setup;
    setup.contentDir = argv[1];
    setup.dataDir = argv[2];
    setup.render = false;
    setup.options.settings = {{"localAds.fail", "all"}};
    setup.wrapPrefs =
        [](std::unique_ptr<engine::PrefStore> inner) -> std::unique_ptr<engine::PrefStore> {
        return std::make_unique<StoppingStore>(std::move(inner));
    };
    std::string error;
    auto eng = app::makeEngine(setup, error);
    if (!eng) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    eng->start();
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
