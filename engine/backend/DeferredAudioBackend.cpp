#include "engine/backend/DeferredAudioBackend.h"

#include "engine/backend/null/NullBackends.h"

namespace engine {

DeferredAudioBackend::~DeferredAudioBackend() {
    if (opening_.valid() && !opening_.ready()) opening_.wait();  // runs it here if not started
}

void DeferredAudioBackend::openInBackground(Workers& workers) {
    if (real_ || opening_.valid()) return;
    opening_ = workers.run(
        [open = open_]() -> std::unique_ptr<AudioBackend> { return open ? open() : nullptr; });
}

bool DeferredAudioBackend::ready() const {
    return real_ || (opening_.valid() && opening_.ready());
}

AudioBackend& DeferredAudioBackend::device() const {
    if (real_) return *real_;
    if (opening_.valid()) {
        if (!opening_.ready()) {
            // Still opening: this call goes nowhere.
            static NullAudioBackend nowhere;
            return nowhere;
        }
        // A dropped task leaves real_ null, so the silent device below takes over for good.
        if (!opening_.dropped()) real_ = std::move(opening_.get());
        opening_ = {};
    } else {
        real_ = open_ ? open_() : nullptr;
    }
    if (!real_) real_ = std::make_unique<NullAudioBackend>();
    // setMuted and setPaused only store their flags until a device exists, so they are applied
    // here.
    real_->setMuted(muted_);
    real_->setPaused(paused_);
    return *real_;
}

}  // namespace engine
