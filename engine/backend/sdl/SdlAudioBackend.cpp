#include "engine/backend/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kVoices = 32;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::create(std::string* error,
                                                         AudioDevice::Opener open) {
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    b->rate_ = AudioDevice::kRate;
    b->channels_ = AudioDevice::kChannels;
    b->mixer_ = std::make_unique<SoftMixer>(b->rate_, b->channels_, kVoices);
    std::string why;
    b->device_ = (open ? open : &SdlAudioDevice::open)(&SdlAudioBackend::mixInto, b.get(), &why);
    if (!b->device_) {
        if (error) *error = fmt::format("no audio device: {}; sound is off", why);
        return nullptr;
    }
    b->device_->setPaused(false);
    Log::info(
        fmt::format("audio: {}, {} Hz, {} channel(s)", b->device_->name(), b->rate_, b->channels_));
    return b;
}

void SdlAudioBackend::mixInto(void* self, int16_t* out, int count) {
    static_cast<SdlAudioBackend*>(self)->mixer_->mix(out, count);
}

SdlAudioBackend::~SdlAudioBackend() {
    device_.reset();  // no more calls into the mixer
}

int SdlAudioBackend::loadClip(PcmBuffer pcm) {
    if (pcm.samples.empty() || pcm.sampleRate <= 0) return -1;
    auto clip = std::make_unique<Clip>();
    // Brought once to the device's rate so the mixer only adds at play time; at that rate
    // already, the samples are kept as they came.
    if (pcm.sampleRate == rate_)
        clip->samples = std::move(pcm.samples);
    else if (!convert(pcm, clip->samples))
        return -1;
    clips_.push_back(std::move(clip));
    return static_cast<int>(clips_.size()) - 1;
}

bool SdlAudioBackend::convert(const PcmBuffer& pcm, std::vector<int16_t>& out) const {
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
        const size_t bytes = static_cast<size_t>(SDL_AudioStreamAvailable(stream));
        out.resize(bytes / sizeof(int16_t));
        const int got =
            SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * sizeof(int16_t)));
        out.resize(got > 0 ? static_cast<size_t>(got) / sizeof(int16_t) : 0);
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
    mixer_->stopSamples(clips_[static_cast<size_t>(clip)]->samples.data());
    clips_[static_cast<size_t>(clip)].reset();
}

int SdlAudioBackend::play(int clip, bool loop) {
    if (clip < 0 || clip >= static_cast<int>(clips_.size()) || !clips_[static_cast<size_t>(clip)])
        return -1;
    const auto& samples = clips_[static_cast<size_t>(clip)]->samples;
    return mixer_->play(samples.data(), samples.size(), loop);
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
    // A sound started while in the background waits with the others; the device stops too, so
    // a page out of view (or a paused app) spends nothing on sound.
    mixer_->setPaused(paused);
    device_->setPaused(paused);
}

}  // namespace engine
