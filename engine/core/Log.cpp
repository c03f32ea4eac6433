/*
 * Writes a log line to stderr, unless that echo is off, and then to the attached sinks in order of
 * their handles. The level helpers all go through write, which holds one process-wide mutex while
 * it prints and calls the sinks. Because the mutex is recursive, a sink may itself log, attach or
 * detach. LogCapture builds on this as a sink that stores line texts.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    // Workers log too: one line at a time, sinks called in turn.
    std::recursive_mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextHandle = 1;
    bool echo = true;
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void Log::info(std::string_view line) {
    write(LogLevel::Info, line);
}
void Log::warning(std::string_view line) {
    write(LogLevel::Warning, line);
}
void Log::error(std::string_view line) {
    write(LogLevel::Error, line);
}

void Log::write(LogLevel level, std::string_view line) {
    auto& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (s.echo) {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        // A string_view need not end in a zero byte, so the length is passed along.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    // Copy: a sink may detach itself while being called.
    auto sinks = s.sinks;
    // A sink detached during this loop still gets the current line.
    for (auto& [handle, sink] : sinks) sink(level, line);
}

int Log::attach(Sink sink) {
    auto& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    int h = s.nextHandle++;
    s.sinks.emplace(h, std::move(sink));
    return h;
}

void Log::detach(int handle) {
    auto& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.sinks.erase(handle);
}

void Log::setEchoToStderr(bool echo) {
    auto& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.echo = echo;
}

LogCapture::LogCapture()
    : handle_(Log::attach([this](LogLevel, std::string_view line) { lines_.emplace_back(line); })) {
}

LogCapture::~LogCapture() {
    // Detaching takes the mutex, so no other thread is still appending to lines_ when it is
    // destroyed.
    Log::detach(handle_);
}

bool LogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::count(std::string_view fragment) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
