#pragma once

#include <vector>

namespace app {

/// How many pixels a browser page draws for each of its CSS pixels. A phone's screen has two or
/// three device pixels to the CSS pixel; drawing all of them costs more than some phones (and a
/// browser drawing WebGL in software) can fill at 60 frames a second. So the ratio is the
/// screen's own, capped so that a frame stays within a pixel budget, and lowered a step at a time
/// while frames run long; never below one pixel to the CSS pixel, where text is still sharp.
class DrawingScale {
public:
    struct Settings {
        double pixelBudget = 1.0e6;  ///< drawn pixels a frame, at most
        double longFrameMs = 20.0;   ///< a frame rate below 50 a second counts as long
        int window = 60;             ///< frames judged together
        double step = 0.85;          ///< each lowering multiplies the ratio by this
        double floor = 1.0;
    };

    DrawingScale() = default;
    explicit DrawingScale(Settings s) : settings_(s) {}

    /// The ratio for a page of this CSS size on a screen of this ratio: at start and whenever
    /// either changes (a turned phone, a resized window). Forgets what long frames had lowered.
    double choose(double cssWidth, double cssHeight, double screenRatio);
    /// The time since the frame before; true when the ratio has changed. Gaps of a quarter of a
    /// second or more (a hidden page, a pause in the browser) are not frames the game drew.
    bool frame(double intervalMs);

    [[nodiscard]] double ratio() const { return ratio_; }

private:
    Settings settings_;
    double ratio_ = 1.0;
    double cap_ = 1.0;
    std::vector<double> intervals_;
};

}  // namespace app
