#pragma once

#include <string>
#include <vector>

#include "engine/services/ServiceOverlay.h"

namespace engine {

enum class ProductType { Consumable };

/// A product the game sells, as it registers it with the service.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

/// A product as the store lists it.
struct Product {
    std::string id;
    std::string storeSpecificId;
    bool availableToPurchase = false;
    std::string title;
    std::string price;  ///< as the store shows it, "$9.99"
};

/// A purchase the service reports: the token is unique to this purchase.
struct Purchase {
    std::string token;
    std::string productId;
};

/// The game's answer to a reported purchase. Complete finishes it: it is never reported again.
/// Pending keeps it: it is reported again at the next start, unless confirmed before.
enum class ProcessingResult { Complete, Pending };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    UserCancelled,
    PaymentDeclined,
    Unknown,
};
[[nodiscard]] const char* toString(InitializationFailureReason reason);
[[nodiscard]] const char* toString(PurchaseFailureReason reason);

/// Given to the listener when initialization succeeds; lives as long as the service.
class StoreController {
public:
    virtual ~StoreController() = default;
    /// nullptr for a product the store does not list.
    [[nodiscard]] virtual const Product* product(const std::string& id) const = 0;
    [[nodiscard]] virtual std::vector<Product> products() const = 0;
    /// The outcome comes later: processPurchase or onPurchaseFailed.
    virtual void initiatePurchase(const Product& product) = 0;
    /// Finishes a purchase that processPurchase answered Pending.
    virtual void confirmPendingPurchase(const Purchase& purchase) = 0;
};

/// Store-specific extras; the game only checks that it was given.
class StoreExtensions {
public:
    virtual ~StoreExtensions() = default;
};

/// The game's side of the purchase service. Every call comes on the frame loop.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void onInitialized(StoreController& controller, StoreExtensions& extensions) = 0;
    virtual void onInitializeFailed(InitializationFailureReason reason) = 0;
    virtual ProcessingResult processPurchase(const Purchase& purchase) = 0;
    virtual void onPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

/// An in-app purchase service for consumable products.
class PurchaseService : public ServiceOverlay {
public:
    /// Exactly one of onInitialized and onInitializeFailed follows, on a later frame. Purchases
    /// left unanswered by an earlier run are reported again after onInitialized.
    virtual void initialize(StoreListener& listener,
                            const std::vector<ProductDefinition>& products) = 0;
    /// The listener is going away: nothing reaches it any more.
    virtual void detach(StoreListener& listener) = 0;
};

}  // namespace engine
