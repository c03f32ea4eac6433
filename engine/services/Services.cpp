/*
 * Holds one ad service and one purchase service and forwards frames, drawing and input to both.
 * Drawing goes from ads to purchases while input asks purchases first, and a call that returns
 * true ends the search. Local services exist from construction, so the forwarding works before
 * configure replaces them.
 */
#include "engine/services/Services.h"

#include "engine/services/LocalAdService.h"
#include "engine/services/LocalPurchaseService.h"

namespace engine {

Services::Services(PrefStore& prefs)
    : prefs_(prefs),
      ads_(std::make_unique<LocalAdService>()),
      purchases_(std::make_unique<LocalPurchaseService>(prefs)) {}

Services::~Services() = default;

void Services::configure(ServiceSettings settings) {
    // Stored before the services are built, because both constructors below read their
    // configuration from settings_.
    settings_ = std::move(settings);
    ads_ = std::make_unique<LocalAdService>(settings_.localAds());
    purchases_ = std::make_unique<LocalPurchaseService>(prefs_, settings_.localStore());
}

void Services::tick(float dt) {
    ads_->tick(dt);
    purchases_->tick(dt);
}

// The purchase sheet is opened over whatever ad shows, so it is drawn last and asked first.
void Services::draw(Renderer& renderer) {
    ads_->draw(renderer);
    purchases_->draw(renderer);
}

bool Services::coversGame() const {
    return ads_->coversGame() || purchases_->coversGame();
}

bool Services::pointerDown(Vec2 canvas, const Rect& screen) {
    return purchases_->pointerDown(canvas, screen) || ads_->pointerDown(canvas, screen);
}

bool Services::pointerUp(Vec2 canvas, const Rect& screen) {
    return purchases_->pointerUp(canvas, screen) || ads_->pointerUp(canvas, screen);
}

bool Services::pressButton(const std::string& name) {
    return purchases_->pressButton(name) || ads_->pressButton(name);
}

}  // namespace engine
