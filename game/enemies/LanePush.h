#pragma once

#include <algorithm>

namespace game {

/// The push of a heavy blow along the lane, eased: quick at first, settling at the end.
class LanePush {
public:
    void start(float distance, float seconds) {
        distance_ = distance;
        seconds_ = std::max(seconds, 1e-3f);
        age_ = 0;
    }
    void stop() { distance_ = 0; }
    [[nodiscard]] bool active() const { return distance_ != 0; }
    /// How far the push goes in the next dt seconds; nothing once it has gone all the way.
    float step(float dt) {
        if (!active()) return 0;
        const float before = done(age_);
        age_ += dt;
        const float dx = distance_ * (done(age_) - before);
        if (age_ >= seconds_) distance_ = 0;
        return dx;
    }

private:
    [[nodiscard]] float done(float age) const {
        const float k = 1 - std::min(1.f, age / seconds_);
        return 1 - k * k;
    }

    float distance_ = 0, seconds_ = 0, age_ = 0;
};

}  // namespace game
