/*
 * Shows why progress is not being saved, or that a reward was refused, and keeps asking the store
 * to try writing again. Update() retries first, then lets say() choose the message, so a recovered
 * save clears its notice in the same pass. The refusal and the retry time are static, shared by
 * all notices; SaveGuard follows the same trouble state to lock a button.
 */
#include "game/core/SaveNotice.h"

#include "engine/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

namespace {
// How often a notice asks the save whether it can be written again (real seconds).
constexpr double kRetrySeconds = 3;

// Only a plain a to z is raised, so a text starting with any other character keeps it: "disk full"
// becomes "Disk full."
std::string sentence(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s + ".";
}
}  // namespace

std::uint64_t SaveNotice::refusedIn_ = 0;
double SaveNotice::refusedAt_ = 0;
// Far in the past, so that the first trouble is retried without waiting.
double SaveNotice::retriedAt_ = -1e9;

void SaveNotice::RewardRefused(engine::Engine& engine) {
    refusedIn_ = engine.serial();
    refusedAt_ = engine.time().unscaledTime;
}

std::pair<std::string, std::string> SaveNotice::say() const {
    const double now = engine().time().unscaledTime;
    // A recent refusal goes before lasting save trouble. The serial must match because refusedAt_
    // means nothing on another engine's clock.
    if (refusedIn_ == engine().serial() && now - refusedAt_ < refusedSeconds)
        return {refusedHeadline, refusedReason};
    switch (engine().prefs().trouble()) {
        case engine::SaveTrouble::None:
            break;
        case engine::SaveTrouble::ReadOnly:
            return {headlineText, readOnly};
        case engine::SaveTrouble::DiskFull:
            return {headlineText, diskFull};
        case engine::SaveTrouble::InUse:
            return {headlineText, inUse};
        case engine::SaveTrouble::NewerVersion:
            return {headlineText, newerVersion};
        case engine::SaveTrouble::WriteFailed:
            return {headlineText, writeFailed};
    }
    return {};
}

std::string SaveNotice::Line() const {
    const auto [head, reason] = say();
    return head.empty() ? std::string() : head + ": " + reason + ".";
}

void SaveNotice::Update() {
    engine::Engine& e = engine();
    const double now = e.time().unscaledTime;
    if (now < retriedAt_) retriedAt_ = now - kRetrySeconds;  // another engine's clock (tests)
    // Unscaled time keeps the retries going at any game speed.
    if (e.prefs().trouble() != engine::SaveTrouble::None && now - retriedAt_ >= kRetrySeconds) {
        retriedAt_ = now;
        e.prefs().retryWriting();
    }
    const auto [head, reason] = say();
    const bool shown = !head.empty();
    if (engine::GameObject* p = plate.get())
        if (p->activeSelf() != shown) p->setActive(shown);
    if (engine::GameObject* h = hides.get()) {
        // hid_ marks an object this notice switched off itself; one that was already off is not
        // switched on afterwards.
        if (shown && h->activeSelf()) {
            h->setActive(false);
            hid_ = true;
        } else if (!shown && hid_) {
            h->setActive(true);
            hid_ = false;
        }
    }
    if (!shown) return;
    engine::Text* d = detail.get();
    // Without a detail text, the headline has to carry the reason as well.
    if (engine::Text* h = headline.get()) h->text = d ? head : Line();
    if (d) d->text = sentence(reason);
}

// Set anew on each update, so the button comes back once a retry succeeds.
void SaveGuard::Update() {
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->interactable = engine().prefs().trouble() == engine::SaveTrouble::None;
}

}  // namespace game
