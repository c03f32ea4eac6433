#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine {

class Content;
class Engine;
class GameObject;

/// State of one instantiation: where errors go and how paths resolve.
/// Paths name objects from the roots of the file being loaded ("Canvas/Panel/Button"); inside a
/// template they start at the template's root ("" is the root itself, "Body/Arm" a descendant).
class LoadContext {
public:
    LoadContext(Engine& engine, std::string file, std::vector<ContentError>& errors)
        : engine_(engine), file_(std::move(file)), errors_(errors) {}

    [[nodiscard]] Engine& engine() const { return engine_; }
    [[nodiscard]] const Content& content() const;
    [[nodiscard]] const std::string& file() const { return file_; }

    void error(const std::string& where, const std::string& message);
    [[nodiscard]] bool failed() const { return errorCount_ > 0; }

    /// While one lives, errors name a data file that a field reads (data/levels.json) and the
    /// place in it, instead of the file being loaded; the message says which field read it.
    /// The same mistake reached again (another scene reads the same table) is reported once.
    class InDataFile {
    public:
        InDataFile(LoadContext& ctx, std::string file, const std::string& readBy);
        ~InDataFile();
        InDataFile(const InDataFile&) = delete;
        InDataFile& operator=(const InDataFile&) = delete;

    private:
        LoadContext& ctx_;
        std::string file_, readBy_;
    };

    /// Objects that paths resolve against.
    void addRoot(GameObject& root) { roots_.push_back(&root); }
    void setTemplateRoot(GameObject& root) { templateRoot_ = &root; }
    [[nodiscard]] GameObject* findPath(const std::string& path) const;

    /// Runs after every object of the file exists, so links may point forwards.
    void defer(std::function<void(LoadContext&)> step) { deferred_.push_back(std::move(step)); }
    void runDeferred();

private:
    Engine& engine_;
    std::string file_;
    std::string readBy_;  // inside a data file: the field of file_'s own that reads it
    std::vector<ContentError>& errors_;
    int errorCount_ = 0;
    std::vector<GameObject*> roots_;
    GameObject* templateRoot_ = nullptr;
    std::vector<std::function<void(LoadContext&)>> deferred_;
};

}  // namespace engine
