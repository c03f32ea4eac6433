#include "engine/content/LoadContext.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
/// Control characters (a NUL or a line break in a JSON key) shown as escapes, so the message
/// stays one whole line.
std::string printable(const std::string& s) {
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}
}  // namespace

std::string ContentError::text() const {
    std::string s = printable(file);
    if (!where.empty()) s += " at " + printable(where);
    return s + ": " + printable(message);
}

const Content& LoadContext::content() const { return engine_.content(); }

void LoadContext::error(const std::string& where, const std::string& message) {
    ++errorCount_;
    errors_.push_back({file_, where, message});
}

GameObject* LoadContext::findPath(const std::string& path) const {
    if (templateRoot_) return templateRoot_->find(path);
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    for (GameObject* r : roots_)
        if (r->name() == first) {
            if (GameObject* hit = r->find(rest)) return hit;
        }
    return nullptr;
}

void LoadContext::runDeferred() {
    // A deferred step may defer more; run until none are left.
    while (!deferred_.empty()) {
        auto steps = std::move(deferred_);
        deferred_.clear();
        for (auto& s : steps) s(*this);
    }
}

}  // namespace engine
