#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/services/AdService.h"
#include "engine/services/PurchaseService.h"
#include "engine/services/ServiceSettings.h"

namespace engine {

class PrefStore;
class Renderer;

/// The ad and purchase services with their settings. Local services stand in until a build
/// (or a test) puts others in their place. Their screens are drawn after the UI and get the
/// pointer first.
class Services {
public:
    explicit Services(PrefStore& prefs);
    ~Services();

    [[nodiscard]] AdService& ads() { return *ads_; }
    [[nodiscard]] PurchaseService& purchases() { return *purchases_; }
    [[nodiscard]] const ServiceSettings& settings() const { return settings_; }

    /// Takes the settings and makes fresh local services configured by them. Before the first
    /// scene starts: handles and listeners of the old services do not carry over.
    void configure(ServiceSettings settings);
    void setAds(std::unique_ptr<AdService> ads) { ads_ = std::move(ads); }
    void setPurchases(std::unique_ptr<PurchaseService> purchases) {
        purchases_ = std::move(purchases);
    }

    void tick(float dt);
    void draw(Renderer& renderer);
    /// An ad or a purchase sheet covers the game.
    [[nodiscard]] bool coversGame() const;
    /// Canvas positions, with the window in canvas units; true when a service took the pointer.
    bool pointerDown(Vec2 canvas, const Rect& screen);
    bool pointerUp(Vec2 canvas, const Rect& screen);
    /// Taps a service button by name ("ads.close", "store.buy", "store.cancel").
    bool pressButton(const std::string& name);

private:
    PrefStore& prefs_;
    ServiceSettings settings_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<PurchaseService> purchases_;
};

}  // namespace engine
