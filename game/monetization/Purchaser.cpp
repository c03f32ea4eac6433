/*
 * Registers five consumable gem packs with the store, starts purchases and credits what the store
 * reports. Awake reads the product ids before Start hands them over through InitializePurchasing;
 * the store answers in onInitialized, whose two handles are what IsInitialized tests. A Buy call
 * only starts a purchase. The gems come later in processPurchase, which looks up the pack and lets
 * OnBuySuccess credit it, and its result tells the store whether the purchase is complete or still
 * pending.
 */
#include "game/monetization/Purchaser.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/core/PlayerData.h"
#include "game/core/SoundManager.h"

namespace game {

engine::Ref<Purchaser> Purchaser::Instance;
std::string Purchaser::goi_Mua_2_Dollar = "gem1";
std::string Purchaser::goi_Mua_5_Dollar = "gem2";
std::string Purchaser::goi_Mua_10_Dollar = "gem3";
std::string Purchaser::goi_Mua_20_Dollar = "gem4";
std::string Purchaser::goi_Mua_50_Dollar = "gem5";
engine::StoreController* Purchaser::m_StoreController = nullptr;
engine::StoreExtensions* Purchaser::m_StoreExtensionProvider = nullptr;

namespace {
// The ids are static and outlive the component, so a missing setting assigns the fallback;
// skipping the assignment would keep an id read by an earlier instance.
void readProductId(const engine::ServiceSettings& settings, const char* name, std::string& id,
                   const char* fallback) {
    id = settings.has(name) ? settings.get(name) : fallback;
}
}  // namespace

void Purchaser::Awake() {
    Instance = engine::Ref<Purchaser>(this);
    engine().dontDestroyOnLoad(gameObject());
    const engine::ServiceSettings& settings = engine().services().settings();
    readProductId(settings, "store.pack1", goi_Mua_2_Dollar, "gem1");
    readProductId(settings, "store.pack2", goi_Mua_5_Dollar, "gem2");
    readProductId(settings, "store.pack3", goi_Mua_10_Dollar, "gem3");
    readProductId(settings, "store.pack4", goi_Mua_20_Dollar, "gem4");
    readProductId(settings, "store.pack5", goi_Mua_50_Dollar, "gem5");
}

void Purchaser::Start() {
    if (m_StoreController == nullptr) InitializePurchasing();
}

void Purchaser::OnDisable() {
    // Only at the end of the run (the object lives through every scene load). The handles
    // belong to the service and go with it: a later engine (a test) must not reach them.
    engine().services().purchases().detach(*this);
    // Only the current instance clears the shared handles; another Purchaser being disabled must
    // not take them away from it.
    if (Instance.get() == this) {
        m_StoreController = nullptr;
        m_StoreExtensionProvider = nullptr;
    }
}

bool Purchaser::IsInitialized() {
    return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr;
}

void Purchaser::InitializePurchasing() {
    if (IsInitialized()) return;
    std::vector<engine::ProductDefinition> products;
    for (const std::string* id : {&goi_Mua_2_Dollar, &goi_Mua_5_Dollar, &goi_Mua_10_Dollar,
                                  &goi_Mua_20_Dollar, &goi_Mua_50_Dollar})
        products.push_back({*id, engine::ProductType::Consumable});
    // The outcome comes through onInitialized or onInitializeFailed. Until onInitialized has run,
    // IsInitialized() is false and BuyProductID only logs.
    engine().services().purchases().initialize(*this, products);
}

void Purchaser::Buy2Dollar() {
    BuyProductID(goi_Mua_2_Dollar);
}
void Purchaser::Buy5Dollar() {
    BuyProductID(goi_Mua_5_Dollar);
}
void Purchaser::Buy10Dollar() {
    BuyProductID(goi_Mua_10_Dollar);
}
void Purchaser::Buy20Dollar() {
    BuyProductID(goi_Mua_20_Dollar);
}
void Purchaser::Buy50Dollar() {
    BuyProductID(goi_Mua_50_Dollar);
}

void Purchaser::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        engine::Log::info("BuyProductID FAIL. Not initialized.");
        return;
    }
    const engine::Product* product = m_StoreController->product(productId);
    if (!product || !product->availableToPurchase) {
        engine::Log::info(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
            "for purchase");
        return;
    }
    engine::Log::info(fmt::format("Purchasing product asychronously: '{}'", product->id));
    m_StoreController->initiatePurchase(*product);
}

void Purchaser::onInitialized(engine::StoreController& controller,
                              engine::StoreExtensions& extensions) {
    engine::Log::info("OnInitialized: PASS");
    m_StoreController = &controller;
    m_StoreExtensionProvider = &extensions;
}

// Leaves the handles untouched, so while they are null a later InitializePurchasing() call gets
// past its guard and can try again.
void Purchaser::onInitializeFailed(engine::InitializationFailureReason reason) {
    engine::Log::info(
        fmt::format("OnInitializeFailed InitializationFailureReason:{}", engine::toString(reason)));
}

// The table refers to the id strings themselves, so it follows whatever Awake read from the
// settings: with "gem2" as the second pack's id, GemsOf("gem2") returns 520. If two packs shared
// an id, the earlier row would win.
int32_t Purchaser::GemsOf(const std::string& productId) {
    const struct {
        const std::string& id;
        int32_t gems;
    } packs[] = {{goi_Mua_2_Dollar, 200},
                 {goi_Mua_5_Dollar, 520},
                 {goi_Mua_10_Dollar, 1100},
                 {goi_Mua_20_Dollar, 2400},
                 {goi_Mua_50_Dollar, 6400}};
    for (auto& p : packs)
        if (productId == p.id) return p.gems;
    return 0;
}

const engine::Product* Purchaser::ProductOf(const std::string& productId) {
    return IsInitialized() ? m_StoreController->product(productId) : nullptr;
}

engine::ProcessingResult Purchaser::processPurchase(const engine::Purchase& purchase) {
    const std::string& id = purchase.productId;
    const int32_t gems = GemsOf(id);
    // No pack gives 0 gems, so 0 can only mean an unknown id; it is answered Complete without any
    // credit.
    if (gems == 0) {
        engine::Log::info(fmt::format("Bought: FAIL: '{}'", id));
        return engine::ProcessingResult::Complete;
    }
    engine::Log::info(fmt::format("Bought: '{}'", id));
    return OnBuySuccess(gems, purchase) ? engine::ProcessingResult::Complete
                                        : engine::ProcessingResult::Pending;
}

bool Purchaser::OnBuySuccess(int32_t gems, const engine::Purchase& purchase) {
    PlayerData* data = PlayerData::Instance.get();
    // False makes processPurchase answer Pending, so a purchase is not closed while there is no
    // player to credit.
    if (!data) return false;
    engine::PrefStore& prefs = engine().prefs();
    engine::CreditMark mark = engine::CreditMark::Failed;
    const bool stored = prefs.transaction([&] {
        // The mark decides whether gems are added. For the 520 pack, the first report of a token
        // gives Marked and adds 520; the same token again gives AlreadyCredited, adds nothing and
        // still ends in true, so the store gets Complete. Failed makes the lambda return false,
        // which leaves the purchase pending.
        mark = prefs.markPurchaseCredited(purchase.token, purchase.productId);
        if (mark == engine::CreditMark::Marked) data->AddGem(gems);
        return mark != engine::CreditMark::Failed;
    });
    if (!stored) {
        engine::Log::error(
            fmt::format("purchase {} of '{}' could not be credited; it stays pending",
                        purchase.token, purchase.productId));
        return false;
    }
    if (mark == engine::CreditMark::AlreadyCredited) {
        engine::Log::info(fmt::format("purchase {} of '{}' was credited before", purchase.token,
                                      purchase.productId));
        return true;
    }
    // Reached only after a new credit has been stored, so a repeated report triggers no event and
    // plays no sound.
    EventManager::TriggerEvent(EventName::UpdateGem);
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySoundInAppSuccess();
    return true;
}

// Only logs: gems are credited in processPurchase alone, so a failed purchase leaves nothing to
// take back.
void Purchaser::onPurchaseFailed(const engine::Product& product,
                                 engine::PurchaseFailureReason reason) {
    engine::Log::info(
        fmt::format("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}",
                    product.storeSpecificId, engine::toString(reason)));
}

}  // namespace game
