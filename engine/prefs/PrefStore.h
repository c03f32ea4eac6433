#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Persistent map from text keys to 32-bit signed integers. A missing key reads as the default.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    [[nodiscard]] virtual int32_t getInt(const std::string& key, int32_t fallback) const = 0;
    /// Committed at once: a crash right after this call loses nothing.
    virtual void setInt(const std::string& key, int32_t value) = 0;
    [[nodiscard]] virtual bool hasKey(const std::string& key) const = 0;
    /// Asks for everything to be on storage now (writes are already durable; this is a checkpoint).
    virtual void save() = 0;
    /// Every stored key and value, sorted by key.
    [[nodiscard]] virtual std::vector<std::pair<std::string, int32_t>> entries() const = 0;
};

/// Keeps values in memory only: tests and benchmarks.
class MemoryPrefStore final : public PrefStore {
public:
    int32_t getInt(const std::string& key, int32_t fallback) const override;
    void setInt(const std::string& key, int32_t value) override;
    bool hasKey(const std::string& key) const override;
    void save() override {}
    std::vector<std::pair<std::string, int32_t>> entries() const override;

private:
    std::vector<std::pair<std::string, int32_t>> values_;
};

}  // namespace engine
