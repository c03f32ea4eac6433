#include "app/DrawingScale.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr double kGapMs = 250.0;
}

double DrawingScale::choose(double cssWidth, double cssHeight, double screenRatio) {
    const double ratio = std::isfinite(screenRatio) && screenRatio > 0 ? screenRatio : 1.0;
    const double area = cssWidth * cssHeight;
    double capped = ratio;
    if (std::isfinite(area) && area > 0)
        capped = std::min(ratio, std::sqrt(settings_.pixelBudget / area));
    // A screen of less than one pixel to the CSS pixel keeps its own ratio.
    cap_ = std::max(capped, std::min(ratio, settings_.floor));
    ratio_ = cap_;
    intervals_.clear();
    return ratio_;
}

bool DrawingScale::frame(double intervalMs) {
    if (!std::isfinite(intervalMs) || intervalMs <= 0 || intervalMs >= kGapMs) return false;
    intervals_.push_back(intervalMs);
    if (static_cast<int>(intervals_.size()) < settings_.window) return false;
    // The median: one slow frame (a scene's first) is not a slow page.
    auto mid = intervals_.begin() + static_cast<long>(intervals_.size() / 2);
    std::nth_element(intervals_.begin(), mid, intervals_.end());
    const double median = *mid;
    intervals_.clear();
    const double floor = std::min(cap_, settings_.floor);
    if (median <= settings_.longFrameMs || ratio_ <= floor) return false;
    ratio_ = std::max(floor, ratio_ * settings_.step);
    return true;
}

}  // namespace app
