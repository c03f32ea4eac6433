#pragma once

#include <chrono>

namespace app {

/// Keeps a windowed run to the display's pace: never more frames than the display shows, so a
/// quick frame leaves the processor asleep (battery and heat on a laptop or a phone) rather than
/// drawing pictures nobody sees. Where vsync already holds each present to the display, the
/// pacer finds every frame due and never sleeps.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// The frames a second to keep to for a display that reports refreshHz: 60 when it reports
    /// none (0) or nonsense.
    [[nodiscard]] static double rateFor(float refreshHz);
    /// Call between frames: sleeps until the next frame is due. Frames are due a refresh interval
    /// apart; after a frame a whole interval late the count starts again from now, so a slow
    /// frame is not followed by a burst of quick ones.
    void waitForNextFrame(float refreshHz);

private:
    bool started_ = false;
    Clock::time_point next_{};  // when the next frame may start
};

}  // namespace app
