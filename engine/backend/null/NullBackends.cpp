/*
 * Stands in for window and sound device in headless runs: queued events come out at the next poll,
 * and voices exist only as entries in three parallel vectors. play grows all three together and
 * nothing shrinks them, so one voice number indexes each.
 */
#include "engine/backend/null/NullBackends.h"

namespace engine {

void NullVideoBackend::pollEvents(std::vector<InputEvent>& out) {
    out.insert(out.end(), queued_.begin(), queued_.end());
    // Emptied so that each event is delivered once.
    queued_.clear();
}

bool NullVideoBackend::saveScreenshot(const std::string&, std::string& error) {
    error = "screenshots need a window (run without --headless, e.g. under xvfb-run)";
    return false;
}

// The clip number is not checked and looping is ignored: every call starts a new voice, numbered
// from 0.
int NullAudioBackend::play(int, bool) {
    voices_.push_back(true);
    volumes_.push_back(1);
    pans_.push_back(0);
    return static_cast<int>(voices_.size()) - 1;
}

void NullAudioBackend::stop(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) voices_[voice] = false;
}

void NullAudioBackend::setVolume(int voice, float volume) {
    if (voice >= 0 && voice < static_cast<int>(volumes_.size())) volumes_[voice] = volume;
}

void NullAudioBackend::setPan(int voice, float pan) {
    if (voice >= 0 && voice < static_cast<int>(pans_.size())) pans_[voice] = pan;
}

float NullAudioBackend::pan(int voice) const {
    return voice >= 0 && voice < static_cast<int>(pans_.size()) ? pans_[voice] : 0.f;
}

float NullAudioBackend::volume(int voice) const {
    // A number never given out, such as -1, reads as 1, the volume a new voice starts with.
    return voice >= 0 && voice < static_cast<int>(volumes_.size()) ? volumes_[voice] : 1.f;
}

bool NullAudioBackend::playing(int voice) const {
    return voice >= 0 && voice < static_cast<int>(voices_.size()) && voices_[voice];
}

}  // namespace engine
