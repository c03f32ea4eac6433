#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

/// FNV-1a, 64 bits: a small hash fixed by its definition, so the same bytes give the same value
/// on every build (unlike std::hash). For fingerprints and file names, not for security.
class Fnv1a {
public:
    constexpr Fnv1a& add(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h_ ^= p[i];
            h_ *= 0x100000001b3ull;
        }
        return *this;
    }
    Fnv1a& add(std::string_view text) { return add(text.data(), text.size()); }
    [[nodiscard]] constexpr uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
