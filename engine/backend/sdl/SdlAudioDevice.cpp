#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

namespace engine {

namespace {
// About 23 ms a buffer at 44.1 kHz: short enough for a hit to sound with its frame.
constexpr Uint16 kBufferFrames = 1024;
}  // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::open(Fill fill, void* user, std::string* error) {
    auto fail = [&]() -> std::unique_ptr<AudioDevice> {
        if (error) *error = SDL_GetError();
        return nullptr;
    };
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail();
    d->audioInit_ = true;
    d->fill_ = fill;
    d->user_ = user;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = d.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts the stream to the hardware's own format itself.
    d->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (d->id_ == 0) return fail();
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (id_ != 0) SDL_CloseAudioDevice(id_);  // waits for a callback under way
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::setPaused(bool paused) {
    SDL_PauseAudioDevice(id_, paused ? 1 : 0);
}

std::string SdlAudioDevice::name() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string(driver ? driver : "unknown") + " driver";
}

void SdlAudioDevice::callback(void* self, uint8_t* stream, int bytes) {
    auto* d = static_cast<SdlAudioDevice*>(self);
    d->fill_(d->user_, reinterpret_cast<int16_t*>(stream),
             bytes / static_cast<int>(sizeof(int16_t)));
}

}  // namespace engine
