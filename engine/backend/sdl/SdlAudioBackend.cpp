#include "engine/backend/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kVoices = 32;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::create(std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<SdlAudioBackend> {
        if (error) *error = fmt::format("no audio device: {}; sound is off", why);
        return nullptr;
    };
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    b->audioInit_ = true;
    // Every clip is mono at kRate and stays so; the engine's mixer places each voice left or
    // right in the two channels of the device (one channel where there is no other).
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kBufferSamples, nullptr, 0) != 0) {
        const std::string stereoError = Mix_GetError();
        if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, kBufferSamples) != 0) return fail(stereoError);
    }
    b->mixerOpen_ = true;
    if (Mix_QuerySpec(&b->rate_, &b->format_, &b->channels_) == 0) return fail(Mix_GetError());
    if (b->format_ != AUDIO_S16SYS || (b->channels_ != 1 && b->channels_ != 2))
        return fail(
            fmt::format("unusable device format {:#x}, {} channels", b->format_, b->channels_));
    // Every sound goes through the engine's mixer, hooked in where the mixer's music would play;
    // the mixer's own channels stay unused.
    b->mixer_ = std::make_unique<SoftMixer>(b->rate_, b->channels_, kVoices);
    Mix_HookMusic(&SdlAudioBackend::mixInto, b.get());
    Log::info(fmt::format("audio: {} driver, {} Hz, {} channel(s)", SDL_GetCurrentAudioDriver(),
                          b->rate_, b->channels_));
    return b;
}

void SdlAudioBackend::mixInto(void* self, uint8_t* stream, int bytes) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    b->mixer_->mix(reinterpret_cast<int16_t*>(stream), bytes / static_cast<int>(sizeof(int16_t)));
}

SdlAudioBackend::~SdlAudioBackend() {
    if (mixerOpen_) {
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
    }
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::copyInDeviceFormat(const PcmBuffer& pcm, std::vector<uint8_t>& out) const {
    if (pcm.sampleRate != rate_) return false;
    out.resize(pcm.samples.size() * sizeof(int16_t));
    std::memcpy(out.data(), pcm.samples.data(), out.size());
    return true;
}

int SdlAudioBackend::loadClip(const PcmBuffer& pcm) {
    if (pcm.samples.empty() || pcm.sampleRate <= 0) return -1;
    auto clip = std::make_unique<Clip>();
    // Brought once to the device's rate so the mixer only adds at play time.
    if (!copyInDeviceFormat(pcm, clip->data) && !convert(pcm, clip->data)) return -1;
    clips_.push_back(std::move(clip));
    return static_cast<int>(clips_.size()) - 1;
}

bool SdlAudioBackend::convert(const PcmBuffer& pcm, std::vector<uint8_t>& out) const {
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, 1, pcm.sampleRate, AUDIO_S16SYS, 1, rate_);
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

void SdlAudioBackend::unloadClip(int clip) {
    if (clip < 0 || clip >= static_cast<int>(clips_.size()) || !clips_[static_cast<size_t>(clip)])
        return;
    // The voices point into the samples: they stop before the samples go.
    mixer_->stopSamples(
        reinterpret_cast<const int16_t*>(clips_[static_cast<size_t>(clip)]->data.data()));
    clips_[static_cast<size_t>(clip)].reset();
}

int SdlAudioBackend::play(int clip, bool loop) {
    if (clip < 0 || clip >= static_cast<int>(clips_.size()) || !clips_[static_cast<size_t>(clip)])
        return -1;
    const auto& data = clips_[static_cast<size_t>(clip)]->data;
    return mixer_->play(reinterpret_cast<const int16_t*>(data.data()),
                        data.size() / sizeof(int16_t), loop);
}

void SdlAudioBackend::stop(int voice) {
    mixer_->stop(voice);
}

bool SdlAudioBackend::playing(int voice) const {
    return mixer_->playing(voice);
}

void SdlAudioBackend::setVolume(int voice, float volume) {
    mixer_->setVolume(voice, volume);
}

void SdlAudioBackend::setPan(int voice, float pan) {
    mixer_->setPan(voice, pan);
}

void SdlAudioBackend::setMuted(bool muted) {
    mixer_->setMuted(muted);
}

void SdlAudioBackend::setPaused(bool paused) {
    // A sound started while in the background waits with the others.
    mixer_->setPaused(paused);
}

}  // namespace engine
