#include "engine/services/LocalPurchaseService.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr float kNoteSeconds = 1.8f;
constexpr Color kInk = Color::rgba8(28, 28, 38);
constexpr Color kMuted = Color::rgba8(110, 110, 124);
constexpr Color kWhite = Color::rgba8(255, 255, 255);

// Fills the whole box with the border colour, then a smaller box over it. The inner box loses the
// width on both sides: a 620 x 500 box with width 3 gets a 614 x 494 fill.
void frame(Renderer& r, const Rect& box, Color border, Color fill, float width = 2) {
    r.drawCanvasRect(box, border);
    r.drawCanvasRect({box.center, {box.size.x - 2 * width, box.size.y - 2 * width}}, fill);
}
}  // namespace

const char* toString(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    // Reached only by a value outside the enumerators. With no default case above, compilers can
    // warn when a new reason is left out of the switch.
    return "Unknown";
}

const char* toString(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

// Forwards the listener's calls to the service that owns it and holds no state of its own, so its
// answers follow the service's current product list.
class LocalPurchaseService::Controller final : public StoreController {
public:
    explicit Controller(LocalPurchaseService& service) : service_(service) {}
    // The pointer leads into the service's own list. It is valid until finishInitializing clears
    // that list, so a caller that initializes again must look the product up anew.
    const Product* product(const std::string& id) const override {
        for (auto& p : service_.products_)
            if (p.id == id) return &p;
        return nullptr;
    }
    std::vector<Product> products() const override { return service_.products_; }
    void initiatePurchase(const Product& product) override { service_.startPurchase(product); }
    void confirmPendingPurchase(const Purchase& purchase) override {
        service_.confirmPending(purchase);
    }

private:
    LocalPurchaseService& service_;
};

class LocalPurchaseService::Extensions final : public StoreExtensions {};

// The controller receives a service still under construction, which works because its constructor
// only stores the reference.
LocalPurchaseService::LocalPurchaseService(PrefStore& prefs, LocalStoreConfig config)
    : prefs_(prefs),
      config_(std::move(config)),
      controller_(std::make_unique<Controller>(*this)),
      extensions_(std::make_unique<Extensions>()) {
    // Tokens stay unique across runs: the start time in microseconds and a random salt, then
    // a counter.
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    std::random_device salt;
    tokenPrefix_ =
        fmt::format("local-{:x}-{:08x}-", static_cast<unsigned long long>(now.count()), salt());
}

// Defaulted here, where Controller and Extensions are complete types, because the unique_ptr
// members need that to delete them.
LocalPurchaseService::~LocalPurchaseService() = default;

void LocalPurchaseService::initialize(StoreListener& listener,
                                      const std::vector<ProductDefinition>& products) {
    // Kept as a plain pointer, so the listener must outlive its registration or call detach first.
    // A second call replaces the listener and starts the load time again.
    listener_ = &listener;
    definitions_ = products;
    state_ = State::Initializing;
    initializingFor_ = 0;
}

void LocalPurchaseService::detach(StoreListener& listener) {
    // A listener that has already been replaced cannot disconnect its successor.
    if (listener_ != &listener) return;
    listener_ = nullptr;
    // The sheet closes without a callback, since nobody is left to hear the outcome.
    sheet_.reset();
}

void LocalPurchaseService::finishInitializing() {
    if (config_.failInitialize) {
        state_ = State::Failed;
        listener_->onInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    products_.clear();
    // Definitions and listing are paired by position, not by id, and the shorter one sets the
    // length: three definitions with two listed items give two products.
    for (size_t i = 0; i < definitions_.size() && i < config_.listing.size(); ++i) {
        Product p;
        p.id = definitions_[i].id;
        p.storeSpecificId = "local." + p.id;
        p.availableToPurchase = true;
        p.title = config_.listing[i].title;
        p.price = config_.listing[i].price;
        products_.push_back(std::move(p));
    }
    // The state and the products are set before the callback, so the listener can already query
    // the controller from inside onInitialized.
    state_ = State::Ready;
    listener_->onInitialized(*controller_, *extensions_);
    // Whatever an earlier run left unanswered is reported again, oldest first.
    for (auto& p : prefs_.pendingPurchases()) {
        Log::info(fmt::format("store: reporting purchase {} of '{}' again", p.token, p.productId));
        toDeliver_.push_back({p.token, p.productId});
    }
}

// Runs in a fixed order: the note's time, the load time, then deliveries. The note comes before
// the listener test so that it still expires after a detach. When loading ends here, the leftover
// purchases go out in the same tick, after onInitialized.
void LocalPurchaseService::tick(float dt) {
    if (noteFor_ > 0 && (noteFor_ -= dt) <= 0) note_.clear();
    if (!listener_) return;
    if (state_ == State::Initializing && (initializingFor_ += dt) >= config_.loadSeconds)
        finishInitializing();
    if (state_ != State::Ready) return;
    // The queue is moved out before any callback runs. A purchase queued during delivery then
    // waits for the next tick and cannot invalidate the loop.
    auto batch = std::move(toDeliver_);
    toDeliver_.clear();
    // The listener is tested again for each purchase because a callback may detach it. Purchases
    // skipped that way keep their records and are queued again by the next successful
    // initialization.
    for (auto& p : batch)
        if (listener_) deliver(p);
}

// Needs a listener, which tick checks. The record is removed only after the answer, so a run
// killed during processPurchase reports the purchase again.
void LocalPurchaseService::deliver(const Purchase& purchase) {
    if (listener_->processPurchase(purchase) == ProcessingResult::Complete) {
        prefs_.removePendingPurchase(purchase.token);
        return;
    }
    // The token is entered once processPurchase has returned Pending, so a confirmation has to
    // come after that. The search keeps a purchase reported twice from being listed twice.
    if (std::find(awaiting_.begin(), awaiting_.end(), purchase.token) == awaiting_.end())
        awaiting_.push_back(purchase.token);
}

void LocalPurchaseService::confirmPending(const Purchase& purchase) {
    // Matching is by token alone. A token that is not waiting, such as one confirmed before,
    // leaves the preference store untouched.
    auto it = std::find(awaiting_.begin(), awaiting_.end(), purchase.token);
    if (it == awaiting_.end()) return;
    awaiting_.erase(it);
    prefs_.removePendingPurchase(purchase.token);
}

void LocalPurchaseService::startPurchase(const Product& product) {
    // One sheet at a time: a second request fails at once, within this call, and the open sheet
    // stays as it was.
    if (sheet_) {
        if (listener_)
            listener_->onPurchaseFailed(product, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    sheet_ = product;
}

void LocalPurchaseService::buy() {
    // Needs an open sheet. The product is copied and the sheet closed before any callback, so a
    // listener may start a new purchase from onPurchaseFailed without being told that one is
    // pending.
    Product product = *sheet_;
    sheet_.reset();
    if (!listener_) return;
    if (config_.failPurchases) {
        showNote("Payment declined");
        listener_->onPurchaseFailed(product, PurchaseFailureReason::PaymentDeclined);
        return;
    }
    const std::string token = tokenPrefix_ + std::to_string(nextToken_++);
    // The record must exist before the purchase is queued, otherwise a run killed in between would
    // lose it. If it cannot be stored, the purchase fails and nothing is delivered.
    if (!prefs_.addPendingPurchase(token, product.id)) {
        showNote("Purchase failed");
        listener_->onPurchaseFailed(product, PurchaseFailureReason::Unknown);
        return;
    }
    Log::info(fmt::format("store: purchase {} of '{}' approved", token, product.id));
    showNote("Payment approved");
    toDeliver_.push_back({token, product.id});
}

// Needs an open sheet, like buy, and closes it before the callback for the same reason.
void LocalPurchaseService::cancel() {
    Product product = *sheet_;
    sheet_.reset();
    showNote("Purchase cancelled");
    if (listener_) listener_->onPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
}

void LocalPurchaseService::showNote(std::string text) {
    note_ = std::move(text);
    noteFor_ = kNoteSeconds;
}

bool LocalPurchaseService::pressButton(const std::string& name) {
    if (!sheet_) return false;
    if (name == "store.buy")
        buy();
    else if (name == "store.cancel")
        cancel();
    else
        return false;
    return true;
}

// While the sheet is open it takes each press, wherever it lands; the choice is made on release.
bool LocalPurchaseService::pointerDown(Vec2, const Rect&) {
    return sheet_.has_value();
}

bool LocalPurchaseService::pointerUp(Vec2 canvas, const Rect&) {
    if (!sheet_) return false;
    // Only the point of release counts. With the card spanning x -310 to 310, a release at (400,
    // 0) is outside and cancels, while one at (0, 0) hits no button and leaves the sheet open.
    // Both are taken from the game.
    if (kBuy.contains(canvas))
        buy();
    else if (kCancel.contains(canvas) || !kCard.contains(canvas))
        cancel();
    return true;
}

void LocalPurchaseService::draw(Renderer& r) {
    if (!note_.empty()) {
        const Rect box{{0, -250}, {440, 54}};
        frame(r, box, Color::rgba8(245, 197, 66), Color::rgba8(24, 22, 44, 240), 3);
        r.drawCanvasText(note_, box, 24, kWhite, false);
    }
    if (!sheet_) return;
    r.drawCanvasRect(r.screenInCanvas(), Color::rgba8(0, 0, 0, 150));
    frame(r, kCard, Color::rgba8(200, 200, 208), Color::rgba8(248, 248, 250), 3);
    const float top = kCard.top();
    r.drawCanvasText("Local store", {{0, top - 38}, {560, 40}}, 30, kInk, false);
    r.drawCanvasText("Test purchases: no money changes hands", {{0, top - 70}, {560, 24}}, 17,
                     kMuted, false);
    // The one product asked for, as a phone's payment sheet shows it.
    const Rect item{{0, 40}, {560, 110}};
    frame(r, item, Color::rgba8(40, 120, 220), Color::rgba8(226, 238, 255), 3);
    r.drawCanvasText(sheet_->title, {{0, 58}, {520, 44}}, 30, kInk, false);
    r.drawCanvasText(sheet_->price, {{0, 16}, {520, 36}}, 26, Color::rgba8(40, 120, 220), false);
    r.drawCanvasText(fmt::format("Buy {} for {}?", sheet_->title, sheet_->price),
                     {{0, -60}, {560, 36}}, 24, kInk, false);
    frame(r, kCancel, Color::rgba8(150, 150, 160), Color::rgba8(232, 232, 236), 2);
    r.drawCanvasText("Cancel", kCancel, 28, kInk, false);
    r.drawCanvasRect(kBuy, Color::rgba8(40, 120, 220));
    r.drawCanvasText("Buy", kBuy, 30, kWhite, false);
}

}  // namespace engine
