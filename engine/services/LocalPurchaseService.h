#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/PurchaseService.h"

namespace engine {

class PrefStore;

/// What the local store lists for one product.
struct LocalStoreItem {
    std::string title;
    std::string price;
};

/// How the local purchase service behaves. Read from the services' settings
/// (ServiceSettings::localStore()).
struct LocalStoreConfig {
    float loadSeconds = 0.5f;
    bool failInitialize = false;
    /// Every confirmed purchase is declined.
    bool failPurchases = false;
    /// The listing of the products the game registers, in the order it registers them; a
    /// product beyond the listing is not sold.
    std::vector<LocalStoreItem> listing;
};

/// A purchase service that needs no store: a purchase opens the service's own sheet (the
/// listing with the chosen product, and a confirm dialog), and a confirmed purchase gets a
/// unique token and is kept in the preference store as pending until the game answers Complete.
/// So a purchase reported but not answered when the game is killed is reported again at the
/// next start. Buttons: "store.buy" and "store.cancel" on the sheet.
class LocalPurchaseService final : public PurchaseService {
public:
    explicit LocalPurchaseService(PrefStore& prefs, LocalStoreConfig config = {});
    ~LocalPurchaseService() override;

    void initialize(StoreListener& listener,
                    const std::vector<ProductDefinition>& products) override;
    void detach(StoreListener& listener) override;

    void tick(float dt) override;
    void draw(Renderer& renderer) override;
    bool coversGame() const override { return sheet_.has_value(); }
    bool pointerDown(Vec2 canvas, const Rect& screen) override;
    bool pointerUp(Vec2 canvas, const Rect& screen) override;
    bool pressButton(const std::string& name) override;

    /// The product on the confirm sheet, or nullptr when the sheet is closed.
    [[nodiscard]] const Product* sheetProduct() const { return sheet_ ? &*sheet_ : nullptr; }
    /// The short note shown after a purchase ("Payment approved"), empty when none.
    [[nodiscard]] const std::string& note() const { return note_; }

    /// The sheet and its two buttons, in canvas units; the buttons are a finger's 48 dp on a
    /// phone (about 67 units on a 1080-pixel-high screen).
    static constexpr Rect kCard{{0, -10}, {620, 420}};
    static constexpr Rect kBuy{{140, -150}, {240, 84}};
    static constexpr Rect kCancel{{-140, -150}, {240, 84}};

private:
    class Controller;
    class Extensions;
    friend class Controller;

    void startPurchase(const Product& product);
    void confirmPending(const Purchase& purchase);
    void finishInitializing();
    void deliver(const Purchase& purchase);
    void buy();
    void cancel();
    void showNote(std::string text);

    PrefStore& prefs_;
    LocalStoreConfig config_;
    std::unique_ptr<Controller> controller_;
    std::unique_ptr<Extensions> extensions_;
    StoreListener* listener_ = nullptr;
    enum class State { Idle, Initializing, Ready, Failed } state_ = State::Idle;
    float initializingFor_ = 0;
    std::vector<ProductDefinition> definitions_;
    std::vector<Product> products_;
    std::optional<Product> sheet_;
    std::vector<Purchase> toDeliver_;    // reported on the next tick
    std::vector<std::string> awaiting_;  // answered Pending, waiting for a confirmation
    std::string note_;
    float noteFor_ = 0;
    std::string tokenPrefix_;
    unsigned long nextToken_ = 1;
};

}  // namespace engine
