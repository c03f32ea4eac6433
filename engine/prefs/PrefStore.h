#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Names.h"

namespace engine {

class Workers;

/// A purchase the purchase service reported and the game has not answered yet. It is kept with
/// the progress, so a kill at any moment neither loses it nor credits it twice.
struct PendingPurchase {
    std::string token;  ///< unique per purchase
    std::string productId;
    bool credited = false;  ///< the game has credited it; only its answer is missing

    bool operator==(const PendingPurchase& o) const {
        return token == o.token && productId == o.productId && credited == o.credited;
    }
};

/// What marking a purchase as credited found.
enum class CreditMark {
    Marked,           ///< newly marked: credit it now, in the same transaction
    AlreadyCredited,  ///< credited before (a redelivery): credit nothing
    Failed,           ///< not written (logged); a surrounding transaction fails
};

/// Why the progress cannot be kept at the moment. While there is one, the store writes nothing
/// (a write or a transaction fails) and reads what the save held when it was opened.
enum class SaveTrouble {
    None,
    ReadOnly,      ///< the save or its folder cannot be written
    DiskFull,      ///< no room is left on the disk
    InUse,         ///< another copy of the game has the save open
    NewerVersion,  ///< made by a newer version of the game: kept as it is, never written
    WriteFailed,   ///< any other failure to write (logged with its cause)
};

/// A short English name for logs ("read-only", "disk full", ...).
[[nodiscard]] const char* toString(SaveTrouble trouble);

/// Persistent map from text keys to 32-bit signed integers. A missing key reads as the default.
/// A key read from outside (a test's argument) is passed as PrefKey(text).
class PrefStore {
public:
    virtual ~PrefStore() = default;

    /// None while writes are kept.
    [[nodiscard]] virtual SaveTrouble trouble() const { return SaveTrouble::None; }
    /// Tries again to write where writing failed (room freed on the disk, the other copy of the
    /// game closed); the trouble clears when it works. Cheap enough for every few seconds.
    virtual void retryWriting() {}

    [[nodiscard]] virtual int32_t getInt(PrefKey key, int32_t fallback) const = 0;
    /// Committed at once: a crash right after this call loses nothing.
    virtual void setInt(PrefKey key, int32_t value) = 0;
    [[nodiscard]] virtual bool hasKey(PrefKey key) const = 0;
    /// Asks for everything to be on storage now (writes are already durable; this is a checkpoint).
    virtual void save() = 0;
    /// The same work without holding up the caller where the store can (on a worker): scene
    /// changes call it. Returns at once.
    virtual void saveInBackground() { save(); }
    /// Where the store may run its upkeep; nullptr (before the Workers go): in place only.
    virtual void useWorkers(Workers* workers) { (void)workers; }
    /// Every stored key and value, sorted by key.
    [[nodiscard]] virtual std::vector<std::pair<std::string, int32_t>> entries() const = 0;

    /// Runs body as one transaction: every write it makes (values and purchase marks) is stored
    /// together, or, when body returns false or a write fails, none is. A transaction inside a
    /// transaction is part of the outer one. Returns whether the writes were stored.
    virtual bool transaction(const std::function<bool()>& body) = 0;

    /// Pending purchases, oldest first. The purchase service records a purchase before it
    /// reports it and removes it once the game has answered; the game marks it credited in the
    /// transaction that credits it.
    virtual bool addPendingPurchase(const std::string& token, const std::string& productId) = 0;
    /// A token the store does not hold is recorded as credited, so that a service that keeps
    /// its own pending list (a phone's store) gets the same protection against redelivery.
    virtual CreditMark markPurchaseCredited(const std::string& token,
                                            const std::string& productId) = 0;
    virtual void removePendingPurchase(const std::string& token) = 0;
    [[nodiscard]] virtual std::vector<PendingPurchase> pendingPurchases() const = 0;
};

/// Keeps values in memory only: tests and benchmarks. Given a trouble, it stands in for a save
/// that could not be opened at all: it holds nothing and refuses every write, so nothing seems
/// kept that is not.
class MemoryPrefStore final : public PrefStore {
public:
    explicit MemoryPrefStore(SaveTrouble trouble = SaveTrouble::None) : trouble_(trouble) {}
    SaveTrouble trouble() const override { return trouble_; }
    /// As if the save stopped taking writes (or took them again): tests of the game's answer.
    void setTrouble(SaveTrouble trouble) { trouble_ = trouble; }
    int32_t getInt(PrefKey key, int32_t fallback) const override;
    void setInt(PrefKey key, int32_t value) override;
    bool hasKey(PrefKey key) const override;
    void save() override {}
    std::vector<std::pair<std::string, int32_t>> entries() const override;
    bool transaction(const std::function<bool()>& body) override;
    bool addPendingPurchase(const std::string& token, const std::string& productId) override;
    CreditMark markPurchaseCredited(const std::string& token,
                                    const std::string& productId) override;
    void removePendingPurchase(const std::string& token) override;
    std::vector<PendingPurchase> pendingPurchases() const override { return purchases_; }

private:
    std::vector<std::pair<std::string, int32_t>> values_;
    std::vector<PendingPurchase> purchases_;
    SaveTrouble trouble_;
    int depth_ = 0;
    bool failed_ = false;
};

}  // namespace engine
