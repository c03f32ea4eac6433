#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace app {

/// One tab-separated line per frame, for benchmarks that look for hitches:
///   frame  start_ms  step_ms  scene  action
/// start_ms counts from the log's opening; step_ms is the whole frame's work, drawing and
/// present included; action is the scripted click made before the frame, or "-".
class FrameLog {
public:
    using Clock = std::chrono::steady_clock;

    FrameLog() = default;
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    /// False when the file cannot be written.
    bool open(const std::string& path);
    /// Ends the file; false when any of it could not be written (a full disk).
    bool close();
    /// Does nothing unless open.
    void frame(int index, const std::string& scene, Clock::time_point start, Clock::time_point end,
               const std::string& action);

private:
    std::FILE* file_ = nullptr;
    Clock::time_point origin_;
};

}  // namespace app
