/*
 * Builds a 16-bit PCM WAV file in memory: a 44-byte header, then the samples, with every number
 * written lowest byte first whatever the host's byte order.
 */
#include "engine/audio/WavFile.h"

namespace engine {

namespace {
void putLe(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
}  // namespace

std::string wavBytes(const std::vector<int16_t>& samples, int sampleRate, int channels) {
    const auto data = static_cast<uint32_t>(samples.size() * 2);
    const auto ch = static_cast<uint32_t>(channels);
    const auto rate = static_cast<uint32_t>(sampleRate);
    std::string s = "RIFF";
    s.reserve(44 + data);
    // Counts what follows this field: 36 header bytes plus the data, so 100 samples give 236.
    putLe(s, 36 + data, 4);
    s += "WAVEfmt ";
    putLe(s, 16, 4);
    putLe(s, 1, 2);  // PCM
    putLe(s, ch, 2);
    putLe(s, rate, 4);
    putLe(s, rate * ch * 2, 4);  // bytes a second
    putLe(s, ch * 2, 2);         // bytes a frame
    putLe(s, 16, 2);
    s += "data";
    putLe(s, data, 4);
    for (int16_t v : samples) putLe(s, static_cast<uint16_t>(v), 2);
    return s;
}

}  // namespace engine
