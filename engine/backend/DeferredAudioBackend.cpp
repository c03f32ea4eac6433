#include "engine/backend/DeferredAudioBackend.h"

#include "engine/backend/null/NullBackends.h"

namespace engine {

AudioBackend& DeferredAudioBackend::device() const {
    if (!real_) {
        real_ = open_ ? open_() : nullptr;
        if (!real_) real_ = std::make_unique<NullAudioBackend>();
        real_->setMuted(muted_);
        real_->setPaused(paused_);
    }
    return *real_;
}

}  // namespace engine
