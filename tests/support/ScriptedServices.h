/*
 * Stands in for the ad and purchase services so that a test decides when each answer comes and can
 * count what was asked for. An ad handle and the service's own lists share one record through a
 * shared pointer, so the counts stay readable after the handle is gone. Loads go back through the
 * service to read its fill switch. The store needs initialize() first, which keeps the listener;
 * initializeNow() and report() then call that listener directly, while purchase requests and
 * confirmations are just noted.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdService.h"
#include "engine/services/PurchaseService.h"

namespace testsupport {

/// An ad service the test drives: a load fills at once while `fill` is set, and the video's
/// notifications come only when the test sends them.
class ScriptedAds final : public engine::AdService {
public:
    struct Ad {
        bool loaded = false;
        int loads = 0;
        int shows = 0;
        std::string unit;
    };

    // Read at each load, so a test can change it between two loads. Clearing it does not unload an
    // ad that is already loaded.
    bool fill = true;
    std::string applicationId;
    std::vector<std::shared_ptr<Ad>> banners;
    std::vector<std::shared_ptr<Ad>> interstitials;  // every handle made, oldest first
    std::shared_ptr<Ad> video = std::make_shared<Ad>();

    void initialize(const std::string& id) override { applicationId = id; }
    std::unique_ptr<engine::BannerAd> makeBanner(const std::string& unit, engine::AdSize,
                                                 engine::AdPosition) override {
        banners.push_back(std::make_shared<Ad>());
        banners.back()->unit = unit;
        // The handle keeps a plain reference to the service for load(), so it must not load once
        // the service is gone.
        return std::make_unique<Banner>(*this, banners.back());
    }
    std::unique_ptr<engine::InterstitialAd> makeInterstitial(const std::string& unit) override {
        interstitials.push_back(std::make_shared<Ad>());
        interstitials.back()->unit = unit;
        return std::make_unique<Interstitial>(*this, interstitials.back());
    }
    engine::RewardedVideoAd& rewardedVideo() override { return videoHandle_; }

    /// The viewer watched to the end / closed the video.
    void earn(double amount = 1, const std::string& type = "coins") {
        // Loops over a copy, because a handler may register another one and so reallocate the
        // list. One added this way is first called at the next earn().
        auto handlers = videoHandle_.rewarded;
        for (auto& h : handlers) h({amount, type});
    }
    void closeVideo() {
        auto handlers = videoHandle_.closed;
        for (auto& h : handlers) h();
    }
    // Adds up the records of destroyed handles too, as the list still owns them: two handles shown
    // once and twice give 3.
    [[nodiscard]] int interstitialShows() const {
        int n = 0;
        for (auto& a : interstitials) n += a->shows;
        return n;
    }

private:
    void load(Ad& ad) {
        ++ad.loads;
        if (fill) ad.loaded = true;
    }
    // A show uses up the load: load, show, show counts one show, and the next needs a new load.
    static void show(Ad& ad) {
        if (!ad.loaded) return;
        ++ad.shows;
        ad.loaded = false;
    }
    struct Banner final : engine::BannerAd {
        Banner(ScriptedAds& s, std::shared_ptr<Ad> a) : service(s), ad(std::move(a)) {}
        void load() override { service.load(*ad); }
        // Unlike the other two kinds, a banner counts a show without a load and stays loaded
        // afterwards.
        void show() override { ++ad->shows; }
        bool isLoaded() const override { return ad->loaded; }
        ScriptedAds& service;
        std::shared_ptr<Ad> ad;
    };
    struct Interstitial final : engine::InterstitialAd {
        Interstitial(ScriptedAds& s, std::shared_ptr<Ad> a) : service(s), ad(std::move(a)) {}
        void load() override { service.load(*ad); }
        bool isLoaded() const override { return ad->loaded; }
        void show() override { ScriptedAds::show(*ad); }
        ScriptedAds& service;
        std::shared_ptr<Ad> ad;
    };
    struct Video final : engine::RewardedVideoAd {
        explicit Video(ScriptedAds& s) : service(s) {}
        void onRewarded(RewardedHandler h) override { rewarded.push_back(std::move(h)); }
        void onClosed(ClosedHandler h) override { closed.push_back(std::move(h)); }
        void load(const std::string& unit) override {
            // There is one video record for the whole service, so each load overwrites the unit of
            // the one before.
            service.video->unit = unit;
            service.load(*service.video);
        }
        bool isLoaded() const override { return service.video->loaded; }
        void show() override { ScriptedAds::show(*service.video); }
        ScriptedAds& service;
        std::vector<RewardedHandler> rewarded;
        std::vector<ClosedHandler> closed;
    };
    Video videoHandle_{*this};
};

/// A purchase service the test drives: it answers initialization and reports purchases only
/// when told to.
class ScriptedStore final : public engine::PurchaseService,
                            public engine::StoreController,
                            public engine::StoreExtensions {
public:
    engine::StoreListener* listener = nullptr;
    std::vector<engine::ProductDefinition> registered;
    std::vector<engine::Product> listing;
    std::vector<std::string> initiated;
    std::vector<std::string> confirmed;

    void initialize(engine::StoreListener& l,
                    const std::vector<engine::ProductDefinition>& products) override {
        listener = &l;
        registered = products;
    }
    void detach(engine::StoreListener& l) override {
        // Clears the pointer only for the listener that is attached, so a late detach by an old
        // one does not cut off its successor.
        if (listener == &l) listener = nullptr;
    }

    /// Lists every registered product, available, priced by its position.
    void initializeNow() {
        // The listing is filled before the listener is told, so it can look products up from
        // inside the callback. A registered id "gems" yields "test.gems" and the price "$0.99".
        for (auto& d : registered) listing.push_back({d.id, "test." + d.id, true, d.id, "$0.99"});
        listener->onInitialized(*this, *this);
    }
    engine::ProcessingResult report(const std::string& token, const std::string& productId) {
        return listener->processPurchase({token, productId});
    }

    // The result points into the listing, so it holds only until the listing is changed; an
    // unknown id gives null.
    const engine::Product* product(const std::string& id) const override {
        for (auto& p : listing)
            if (p.id == id) return &p;
        return nullptr;
    }
    std::vector<engine::Product> products() const override { return listing; }
    // Starts nothing by itself: the purchase reaches the listener when the test calls report().
    void initiatePurchase(const engine::Product& p) override { initiated.push_back(p.id); }
    void confirmPendingPurchase(const engine::Purchase& p) override {
        confirmed.push_back(p.token);
    }
};

}  // namespace testsupport
