#pragma once

#include <string>

namespace engine {

class VideoBackend;

/// What the game may ask of the device: its identity, a web page, and whether this is a
/// development run.
class Platform {
public:
    Platform(VideoBackend& video, std::string applicationId, bool development)
        : video_(video), applicationId_(std::move(applicationId)), development_(development) {}

    [[nodiscard]] const std::string& applicationId() const { return applicationId_; }
    [[nodiscard]] bool isDevelopmentBuild() const { return development_; }
    /// Opens the page in the platform's browser (headless runs only log it). Never a shell.
    void openURL(const std::string& url);
    [[nodiscard]] const std::string& lastOpenedURL() const { return lastURL_; }

    /// Percent-encodes everything but unreserved characters.
    [[nodiscard]] static std::string urlEncode(const std::string& text);

private:
    VideoBackend& video_;
    std::string applicationId_;
    bool development_;
    std::string lastURL_;
};

}  // namespace engine
