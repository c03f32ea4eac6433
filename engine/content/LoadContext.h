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
    std::vector<ContentError>& errors_;
    int errorCount_ = 0;
    std::vector<GameObject*> roots_;
    GameObject* templateRoot_ = nullptr;
    std::vector<std::function<void(LoadContext&)>> deferred_;
};

}  // namespace engine
