/*
 * Writes tab-separated rows through one stdio stream; a failed write stays in the stream's error
 * flag until close() reports it.
 */
#include "app/FrameLog.h"

namespace app {

FrameLog::~FrameLog() {
    close();
}

// The flag is read before fclose, which ends the stream even when its final flush fails. With
// nothing open, this returns true.
bool FrameLog::close() {
    if (!file_) return true;
    const bool failed = std::ferror(file_) != 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return !failed && closed;
}

bool FrameLog::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return false;
    origin_ = Clock::now();
    std::fprintf(file_, "frame\tstart_ms\tstep_ms\tscene\taction\n");
    return true;
}

void FrameLog::frame(int index, const std::string& scene, Clock::time_point start,
                     Clock::time_point end, const std::string& action) {
    if (!file_) return;
    using Ms = std::chrono::duration<double, std::milli>;
    // An empty name becomes "-", so no column is blank.
    std::fprintf(file_, "%d\t%.3f\t%.3f\t%s\t%s\n", index, Ms(start - origin_).count(),
                 Ms(end - start).count(), scene.empty() ? "-" : scene.c_str(),
                 action.empty() ? "-" : action.c_str());
}

}  // namespace app
