#include "engine/prefs/PrefStore.h"

#include <algorithm>

namespace engine {

int32_t MemoryPrefStore::getInt(const std::string& key, int32_t fallback) const {
    for (auto& [k, v] : values_)
        if (k == key) return v;
    return fallback;
}

void MemoryPrefStore::setInt(const std::string& key, int32_t value) {
    for (auto& [k, v] : values_)
        if (k == key) {
            v = value;
            return;
        }
    values_.emplace_back(key, value);
}

bool MemoryPrefStore::hasKey(const std::string& key) const {
    return std::any_of(values_.begin(), values_.end(), [&](auto& e) { return e.first == key; });
}

std::vector<std::pair<std::string, int32_t>> MemoryPrefStore::entries() const {
    auto out = values_;
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
