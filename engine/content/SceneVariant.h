#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/LoadContext.h"

namespace engine {

/// A scene file may be a variant of another scene instead of a whole scene:
///   {"basedOn": "Play",
///    "overrides": {"GameController": {"fields": {"GameController": {"bossChallenge":
///    "Challenge"}}},
///                  "Canvas/HUD/Title": {"active": false, "position": [0, 240]},
///                  "Canvas/WinPanel/Frame": {"addChildren": [{...}]}},
///    "remove": ["Canvas/WinPanel/Frame/Rate"],
///    "objects": [{...}]}
/// The result is the base scene's objects with, in this order, the listed objects removed, the
/// overrides applied (an object's own keys replaced, "fields" merged into its components of
/// those types, or into a placed template's "fields"; "addChildren" appended) and "objects"
/// added as further roots. Paths name objects by name from the base's roots, as in scenes; the
/// inside of a placed template cannot be reached. A variant may be based on another variant.
///
/// Replaces every variant in scenes by the scene it stands for. Problems go to errors with the
/// variant's file and place; a variant with problems is left out.
void resolveSceneVariants(std::map<std::string, nlohmann::json>& scenes,
                          std::vector<ContentError>& errors);

}  // namespace engine
