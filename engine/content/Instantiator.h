#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/content/LoadContext.h"

namespace engine {

class Engine;
class GameObject;
class Scene;

/// Builds objects from content. Objects come out not yet live: the caller makes them live
/// (Lifecycle::makeLive) once the whole tree is in place, so every Awake sees its links set.
///
/// An object is {"name", "tag", "active", "position", "rotation", "scale", "components": [...],
/// "children": [...]}, or {"template": "Name", ...} to place a template (name, tag, active,
/// position, rotation and scale may be changed; "fields": {"Type": {...}} sets fields of the
/// template root's components). A component is {"type": "Name", "enabled": bool, field: value...}.
class Instantiator {
public:
    /// Builds every root of a scene file into `scene`. Returns false on content errors.
    static bool buildScene(Engine& engine, const nlohmann::json& file, const std::string& fileName,
                           Scene& scene, std::vector<ContentError>& errors);
    /// Builds one template; nullptr on errors (with the errors reported).
    static std::unique_ptr<GameObject> buildTemplate(Engine& engine, const std::string& name,
                                                     std::vector<ContentError>& errors);

private:
    struct Builder;
};

}  // namespace engine
