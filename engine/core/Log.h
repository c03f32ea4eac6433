#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Plain log lines. Lines go to stderr and to every attached sink (tests read them back).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
    static void write(LogLevel level, std::string_view line);

    /// Returns a handle for detach().
    static int attach(Sink sink);
    static void detach(int handle);
    /// Silence stderr (tests and benchmarks keep sinks only).
    static void setEchoToStderr(bool echo);
};

/// Collects every line logged while it lives; handy in tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    [[nodiscard]] bool contains(std::string_view fragment) const;
    [[nodiscard]] int count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    int handle_;
    std::vector<std::string> lines_;
};

}  // namespace engine
