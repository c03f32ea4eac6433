/*
 * Opens web pages through the video backend and percent-encodes text for use in an address.
 */
#include "engine/services/Platform.h"

#include <cctype>

#include "engine/backend/VideoBackend.h"
#include "engine/core/Log.h"

namespace engine {

void Platform::openURL(const std::string& url) {
    lastURL_ = url;
    Log::info("open url " + url);
    if (!video_.headless()) video_.openURL(url);
}

std::string Platform::urlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would break both isalnum and the table index.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first: a space, 32, becomes %20.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace engine
