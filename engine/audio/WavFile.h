#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A 16-bit PCM WAV file's bytes: `samples` interleaved frames of `channels` at `sampleRate`.
[[nodiscard]] std::string wavBytes(const std::vector<int16_t>& samples, int sampleRate,
                                   int channels);

}  // namespace engine
