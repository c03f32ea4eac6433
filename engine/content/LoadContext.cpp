/*
 * Gathers content errors and finds objects by path while one file is instantiated. Links queued
 * with defer wait for runDeferred, whose steps may call findPath. The roots or the template root
 * must therefore be registered before it runs.
 */
#include "engine/content/LoadContext.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

const Content& LoadContext::content() const {
    return engine_.content();
}

void LoadContext::error(const std::string& where, const std::string& message) {
    // Counted before the duplicate check, so failed() holds even when the report is dropped.
    ++errorCount_;
    if (readBy_.empty()) {
        errors_.push_back({file_, where, message});
        return;
    }
    const std::string said = message + " (read by " + readBy_ + ")";
    // Compares only the message's start, since the reader named after it may differ.
    for (const ContentError& e : errors_)
        if (e.file == file_ && e.where == where &&
            e.message.compare(0, message.size(), message) == 0)
            return;
    errors_.push_back({file_, where, said});
}

LoadContext::InDataFile::InDataFile(LoadContext& ctx, std::string file, const std::string& readBy)
    : ctx_(ctx), file_(std::move(ctx.file_)), readBy_(std::move(ctx.readBy_)) {
    ctx_.readBy_ = file_ + (readBy.empty() ? "" : " at " + readBy);
    ctx_.file_ = std::move(file);
}

LoadContext::InDataFile::~InDataFile() {
    ctx_.file_ = std::move(file_);
    ctx_.readBy_ = std::move(readBy_);
}

GameObject* LoadContext::findPath(const std::string& path) const {
    if (templateRoot_) return templateRoot_->find(path);
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    for (GameObject* r : roots_)
        if (r->name() == first) {
            // For "Canvas/Panel", a root "Canvas" without "Panel" does not end the search; a later
            // namesake may have it.
            if (GameObject* hit = r->find(rest)) return hit;
        }
    return nullptr;
}

void LoadContext::runDeferred() {
    // A deferred step may defer more; run until none are left.
    while (!deferred_.empty()) {
        // Taken out first, as a step calling defer would grow the vector being looped over.
        auto steps = std::move(deferred_);
        deferred_.clear();
        for (auto& s : steps) s(*this);
    }
}

}  // namespace engine
