#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

// The game in a helper process of the kill tests: the real store with calls passed on (a helper
// stops the game at one of them), and the game started on it.
namespace testsupport {

/// The real store with every call passed on: a helper overrides the calls it stops the game at.
class ForwardingPrefStore : public engine::PrefStore {
public:
    explicit ForwardingPrefStore(std::unique_ptr<engine::PrefStore> inner)
        : inner_(std::move(inner)) {}

    engine::SaveTrouble trouble() const override { return inner_->trouble(); }
    void retryWriting() override { inner_->retryWriting(); }
    int32_t getInt(engine::PrefKey k, int32_t f) const override { return inner_->getInt(k, f); }
    void setInt(engine::PrefKey k, int32_t v) override { inner_->setInt(k, v); }
    bool hasKey(engine::PrefKey k) const override { return inner_->hasKey(k); }
    void save() override { inner_->save(); }
    void saveInBackground() override { inner_->saveInBackground(); }
    void useWorkers(engine::Workers* workers) override { inner_->useWorkers(workers); }
    std::vector<std::pair<std::string, int32_t>> entries() const override {
        return inner_->entries();
    }
    bool transaction(const std::function<bool()>& body) override {
        return inner_->transaction(body);
    }
    bool addPendingPurchase(const std::string& t, const std::string& p) override {
        return inner_->addPendingPurchase(t, p);
    }
    engine::CreditMark markPurchaseCredited(const std::string& t, const std::string& p) override {
        return inner_->markPurchaseCredited(t, p);
    }
    void removePendingPurchase(const std::string& t) override { inner_->removePendingPurchase(t); }
    std::vector<engine::PendingPurchase> pendingPurchases() const override {
        return inner_->pendingPurchases();
    }

private:
    std::unique_ptr<engine::PrefStore> inner_;
};

/// The real game for a helper process: headless, without ads, on the save in dataDir, its store
/// wrapped in a Store made from the real one (a ForwardingPrefStore that stops somewhere), and
/// started. nullptr with the reason on stderr when it cannot be made.
template <class Store>
std::unique_ptr<engine::Engine> startHelperGame(const char* contentDir, const char* dataDir) {
    engine::Log::setEchoToStderr(false);
    app::EngineSetup setup;
    setup.contentDir = contentDir;
    setup.dataDir = dataDir;
    setup.render = false;
    setup.options.settings = {{"localAds.fail", "all"}};
    setup.wrapPrefs =
        [](std::unique_ptr<engine::PrefStore> inner) -> std::unique_ptr<engine::PrefStore> {
        return std::make_unique<Store>(std::move(inner));
    };
    std::string error;
    auto eng = app::makeEngine(setup, error);
    if (!eng) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return nullptr;
    }
    eng->start();
    return eng;
}

}  // namespace testsupport
