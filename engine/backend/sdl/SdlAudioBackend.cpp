#include "engine/backend/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <climits>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kChannels = 32;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::create(std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<SdlAudioBackend> {
        if (error) *error = fmt::format("no audio device: {}; sound is off", why);
        return nullptr;
    };
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    b->audioInit_ = true;
    // Every clip is mono at kRate: mixing in that format keeps one copy of each clip as it is,
    // and SDL spreads the mix to the speakers.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 1, kBufferSamples, nullptr, 0) != 0) {
        const std::string monoError = Mix_GetError();
        if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferSamples) != 0) return fail(monoError);
    }
    b->mixerOpen_ = true;
    if (Mix_QuerySpec(&b->rate_, &b->format_, &b->channels_) == 0) return fail(Mix_GetError());
    b->channelCount_ = Mix_AllocateChannels(kChannels);
    if (b->channelCount_ <= 0) return fail("no mixer channels");
    b->generation_.assign(static_cast<size_t>(b->channelCount_), 0);
    Log::info(fmt::format("audio: {} driver, {} Hz, {} channel(s)", SDL_GetCurrentAudioDriver(),
                          b->rate_, b->channels_));
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (mixerOpen_) {
        Mix_HaltChannel(-1);
        for (auto& c : clips_) Mix_FreeChunk(c->chunk);
        Mix_CloseAudio();
    }
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::copyInDeviceFormat(const PcmBuffer& pcm, std::vector<uint8_t>& out) const {
    if (pcm.sampleRate != rate_ || format_ != AUDIO_S16SYS || (channels_ != 1 && channels_ != 2))
        return false;
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels_);
    out.resize(pcm.samples.size() * frameBytes);
    auto* dst = reinterpret_cast<int16_t*>(out.data());
    if (channels_ == 1) {
        std::memcpy(dst, pcm.samples.data(), out.size());
    } else {
        for (const int16_t s : pcm.samples) {
            *dst++ = s;
            *dst++ = s;
        }
    }
    return true;
}

int SdlAudioBackend::loadClip(const PcmBuffer& pcm) {
    if (pcm.samples.empty() || pcm.sampleRate <= 0) return -1;
    auto clip = std::make_unique<Clip>();
    // Convert once to the device's format so the mixer only copies at play time.
    if (!copyInDeviceFormat(pcm, clip->data) && !convert(pcm, clip->data)) return -1;
    clip->chunk = Mix_QuickLoad_RAW(clip->data.data(), static_cast<Uint32>(clip->data.size()));
    if (!clip->chunk) {
        Log::warning(fmt::format("audio clip not loaded: {}", Mix_GetError()));
        return -1;
    }
    clips_.push_back(std::move(clip));
    return static_cast<int>(clips_.size()) - 1;
}

bool SdlAudioBackend::convert(const PcmBuffer& pcm, std::vector<uint8_t>& out) const {
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, 1, pcm.sampleRate, format_,
                                                 static_cast<Uint8>(channels_), rate_);
    if (!stream) {
        Log::warning(fmt::format("audio clip not converted: {}", SDL_GetError()));
        return false;
    }
    const int inBytes = static_cast<int>(pcm.samples.size() * sizeof(int16_t));
    out.clear();
    if (SDL_AudioStreamPut(stream, pcm.samples.data(), inBytes) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
        out.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
    SDL_FreeAudioStream(stream);
    if (out.empty()) {
        Log::warning(fmt::format("audio clip not converted: {}", SDL_GetError()));
        return false;
    }
    return true;
}

int SdlAudioBackend::play(int clip, bool loop) {
    if (clip < 0 || clip >= static_cast<int>(clips_.size())) return -1;
    const int channel =
        Mix_PlayChannel(-1, clips_[static_cast<size_t>(clip)]->chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= channelCount_) return -1;  // every channel busy
    // A sound started while in the background waits with the others.
    if (paused_) Mix_Pause(channel);
    int& gen = generation_[static_cast<size_t>(channel)];
    gen = gen >= INT_MAX / channelCount_ - 1 ? 0 : gen + 1;
    return gen * channelCount_ + channel;
}

int SdlAudioBackend::channelOf(int voice) const {
    if (voice < 0 || channelCount_ <= 0) return -1;
    const int channel = voice % channelCount_;
    return generation_[static_cast<size_t>(channel)] == voice / channelCount_ ? channel : -1;
}

void SdlAudioBackend::stop(int voice) {
    const int channel = channelOf(voice);
    if (channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudioBackend::playing(int voice) const {
    const int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::setMuted(bool muted) {
    const int volume = muted ? 0 : MIX_MAX_VOLUME;
    Mix_Volume(-1, volume);
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
    Mix_MasterVolume(volume);
#endif
}

void SdlAudioBackend::setPaused(bool paused) {
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace engine
