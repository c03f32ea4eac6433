#include "app/FramePacer.h"

#include <cmath>
#include <thread>

namespace app {

double FramePacer::rateFor(float refreshHz) {
    return std::isfinite(refreshHz) && refreshHz >= 20.f && refreshHz <= 1000.f ? refreshHz : 60.0;
}

void FramePacer::waitForNextFrame(float refreshHz) {
    const auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / rateFor(refreshHz)));
    const auto now = Clock::now();
    if (!started_ || now - next_ > interval) {
        // The first frame, or one a whole interval late: the next starts at once.
        started_ = true;
        next_ = now;
    } else if (now < next_) {
        // The system's sleep wakes within tens of microseconds of the deadline; counting from
        // the deadline, not from the wake, keeps the rate exact on average.
        std::this_thread::sleep_until(next_);
    }
    next_ += interval;
}
}  // namespace app
