/*
 * Values and purchases sit in two unsorted vectors searched from the front, so a lookup slows as
 * they grow. Each changing method checks trouble_ first and leaves the data alone while one is
 * set; reads ignore it. A transaction copies both vectors, lets its body change the live ones, and
 * puts the copies back on failure, so reads inside the body already see its writes.
 */
#include "engine/prefs/PrefStore.h"

#include <algorithm>

namespace engine {

const char* toString(SaveTrouble trouble) {
    switch (trouble) {
        case SaveTrouble::None:
            return "none";
        case SaveTrouble::ReadOnly:
            return "read-only";
        case SaveTrouble::DiskFull:
            return "disk full";
        case SaveTrouble::InUse:
            return "in use by another copy of the game";
        case SaveTrouble::NewerVersion:
            return "made by a newer version";
        case SaveTrouble::WriteFailed:
            return "cannot be written";
    }
    return "unknown";
}

int32_t MemoryPrefStore::getInt(PrefKey key, int32_t fallback) const {
    for (auto& [k, v] : values_)
        if (k == key.view()) return v;
    return fallback;
}

void MemoryPrefStore::setInt(PrefKey key, int32_t value) {
    if (trouble_ != SaveTrouble::None) return;
    // Overwriting in place keeps keys unique, which getInt needs because it stops at the first
    // match.
    for (auto& [k, v] : values_)
        if (k == key.view()) {
            v = value;
            return;
        }
    values_.emplace_back(key.str(), value);
}

bool MemoryPrefStore::hasKey(PrefKey key) const {
    return std::any_of(values_.begin(), values_.end(),
                       [&](auto& e) { return e.first == key.view(); });
}

std::vector<std::pair<std::string, int32_t>> MemoryPrefStore::entries() const {
    auto out = values_;
    std::sort(out.begin(), out.end());
    return out;
}

bool MemoryPrefStore::transaction(const std::function<bool()>& body) {
    if (trouble_ != SaveTrouble::None) return false;
    if (depth_ > 0) {
        // A nested failure is only noted here; the outermost call undoes everything. If the outer
        // body sets a=1 and an inner one sets b=2 but returns false, both are undone even when the
        // outer body returns true.
        if (!body()) failed_ = true;
        return !failed_;
    }
    const auto values = values_;
    const auto purchases = purchases_;
    ++depth_;
    failed_ = false;
    // body() has to run before failed_ is read, since nested calls set it.
    const bool ok = body() && !failed_;
    --depth_;
    failed_ = false;
    if (!ok) {
        values_ = values;
        purchases_ = purchases;
    }
    return ok;
}

bool MemoryPrefStore::addPendingPurchase(const std::string& token, const std::string& productId) {
    if (trouble_ != SaveTrouble::None) return false;
    for (auto& p : purchases_)
        if (p.token == token) return false;
    purchases_.push_back({token, productId, false});
    return true;
}

CreditMark MemoryPrefStore::markPurchaseCredited(const std::string& token,
                                                 const std::string& productId) {
    if (trouble_ != SaveTrouble::None) return CreditMark::Failed;
    for (auto& p : purchases_) {
        if (p.token != token) continue;
        if (p.credited) return CreditMark::AlreadyCredited;
        // The entry stays listed, so a repeat of the token gets AlreadyCredited until
        // removePendingPurchase drops it.
        p.credited = true;
        return CreditMark::Marked;
    }
    purchases_.push_back({token, productId, true});
    return CreditMark::Marked;
}

void MemoryPrefStore::removePendingPurchase(const std::string& token) {
    if (trouble_ != SaveTrouble::None) return;
    purchases_.erase(std::remove_if(purchases_.begin(), purchases_.end(),
                                    [&](const PendingPurchase& p) { return p.token == token; }),
                     purchases_.end());
}

}  // namespace engine
