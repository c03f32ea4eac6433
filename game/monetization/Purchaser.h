#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/services/PurchaseService.h"

namespace game {

/// Sells the five gem packs through the purchase service for the whole run and credits each
/// reported purchase exactly once: the gems and the purchase's credited mark are stored in one
/// transaction, so a purchase reported again (after a kill) is answered without a second credit.
class Purchaser final : public engine::Component, public engine::StoreListener {
public:
    static engine::Ref<Purchaser> Instance;

    // Product ids of the packs, from the services' settings ("store.pack1" ...) at creation.
    static std::string goi_Mua_2_Dollar;
    static std::string goi_Mua_5_Dollar;
    static std::string goi_Mua_10_Dollar;
    static std::string goi_Mua_20_Dollar;
    static std::string goi_Mua_50_Dollar;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void InitializePurchasing();
    void Buy2Dollar();
    void Buy5Dollar();
    void Buy10Dollar();
    void Buy20Dollar();
    void Buy50Dollar();

    void onInitialized(engine::StoreController& controller,
                       engine::StoreExtensions& extensions) override;
    void onInitializeFailed(engine::InitializationFailureReason reason) override;
    engine::ProcessingResult processPurchase(const engine::Purchase& purchase) override;
    void onPurchaseFailed(const engine::Product& product,
                          engine::PurchaseFailureReason reason) override;

    /// The pack's gems for a product id (compared exactly), 0 for an id that is no pack.
    [[nodiscard]] static int32_t GemsOf(const std::string& productId);
    /// The store's listing of a product; nullptr before initialization or when not listed.
    [[nodiscard]] static const engine::Product* ProductOf(const std::string& productId);

private:
    [[nodiscard]] static bool IsInitialized();
    void BuyProductID(const std::string& productId);
    /// Credits once; false when nothing could be stored (the purchase then stays pending).
    bool OnBuySuccess(int32_t gems, const engine::Purchase& purchase);

    static engine::StoreController* m_StoreController;
    static engine::StoreExtensions* m_StoreExtensionProvider;
};

}  // namespace game
