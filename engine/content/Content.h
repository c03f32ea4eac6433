#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/content/Assets.h"
#include "engine/content/AudioClip.h"
#include "engine/content/LoadContext.h"
#include "engine/render/SpriteAsset.h"

namespace engine {

class Engine;

/// Everything under the content folder, read and checked once at start-up:
///   settings.json            build order of scenes, sorting layers, tags, pools, identifiers
///   scenes/<Name>.json       one scene each
///   templates/<Name>.json    object templates (pooled or placed in scenes)
///   animations/<Name>.json   animation controllers with their clips
///   sprites/**.svg|png       pictures, named by their path without extension
///   sounds/<name>.json       sound recipes (synthesized once the frames run)
///   data/<name>.json         data tables read by component fields
class Content {
public:
    /// Reads every file; problems go to errors. Scenes and templates are checked later by
    /// building each once (Engine::loadContent).
    bool load(Engine& engine, const std::string& dir, std::vector<ContentError>& errors);
    /// What load read, after a load without problems, as one compact file (CBOR) that
    /// loadPacked takes in without parsing text or opening a picture or a font: the browser's
    /// build makes it from the checked content and ships it beside the folder, so that a page
    /// can draw its first frame sooner. False, with the reason, when a file of the folder no
    /// longer reads.
    bool pack(std::vector<uint8_t>& out, std::string& error) const;
    /// Takes in what pack() wrote of the folder dir, whose pictures and sounds' files are still
    /// read from there when they are drawn. A damaged pack is a problem like any broken file.
    bool loadPacked(Engine& engine, const std::string& dir, const std::vector<uint8_t>& pack,
                    std::vector<ContentError>& errors);

    [[nodiscard]] const std::string& dir() const { return dir_; }
    [[nodiscard]] const nlohmann::json& settings() const { return settings_; }
    [[nodiscard]] const std::vector<std::string>& sceneOrder() const { return sceneOrder_; }
    /// A scene's or a template's JSON, decoded from its compact form when it was let go: valid
    /// until the next letGoOfTrees. Safe from several threads (a check on the workers).
    [[nodiscard]] const nlohmann::json* scene(const std::string& name) const;
    [[nodiscard]] const nlohmann::json* objectTemplate(const std::string& name) const;
    /// Frees the decoded JSON of every scene and template: each stays in a compact binary form
    /// (CBOR, a tenth of the tree's memory) and is decoded again when it is next built.
    void letGoOfTrees() const;
    [[nodiscard]] const nlohmann::json* data(const std::string& name) const;
    [[nodiscard]] const SpriteAsset* sprite(const std::string& name) const;
    [[nodiscard]] const AudioClip* clip(const std::string& name) const;
    [[nodiscard]] const AnimatorController* controller(const std::string& name) const;
    [[nodiscard]] const std::vector<std::string>& sortingLayers() const { return sortingLayers_; }
    [[nodiscard]] int sortingLayerIndex(const std::string& name) const;
    /// The tags objects may carry and the pools code may use ("tags", "pools" in settings.json).
    [[nodiscard]] bool hasTag(std::string_view tag) const;
    [[nodiscard]] bool hasPool(std::string_view pool) const;
    /// A scene of the build order.
    [[nodiscard]] bool hasScene(std::string_view scene) const;
    /// A string setting, or fallback.
    [[nodiscard]] std::string setting(const std::string& key,
                                      const std::string& fallback = "") const;

    [[nodiscard]] std::vector<std::string> templateNames() const;
    [[nodiscard]] std::map<std::string, AudioClip>& clips() { return clips_; }

private:
    void readNameList(const char* key, std::set<std::string, std::less<>>& into,
                      std::vector<ContentError>& errors);
    /// The build order, sorting layers, tags and pools from settings_.
    void takeSettings(std::vector<ContentError>& errors);
    [[nodiscard]] static std::unique_ptr<AnimatorController> parseController(
        Engine& engine, const std::string& name, const nlohmann::json& tree,
        std::vector<ContentError>& errors);
    /// A pack's controller, built the first time it is asked for.
    [[nodiscard]] const AnimatorController* controllerFromPack(const std::string& name) const;

    std::string dir_;
    nlohmann::json settings_;
    std::vector<std::string> sceneOrder_;
    std::vector<std::string> sortingLayers_;
    std::set<std::string, std::less<>> tags_;
    std::set<std::string, std::less<>> pools_;
    /// Checked content kept small: the bytes always, the tree while something builds from it.
    struct Kept {
        std::vector<uint8_t> bytes;
        mutable std::unique_ptr<nlohmann::json> tree;
    };
    static void keep(std::map<std::string, nlohmann::json>& trees,
                     std::map<std::string, Kept>& into);
    [[nodiscard]] static const nlohmann::json* treeOf(const std::map<std::string, Kept>& kept,
                                                      const std::string& name);
    std::map<std::string, Kept> scenes_;
    std::map<std::string, Kept> templates_;
    mutable std::mutex trees_;  // decoding and letting go
    std::map<std::string, nlohmann::json> data_;
    std::map<std::string, SpriteAsset> sprites_;
    std::map<std::string, AudioClip> clips_;
    mutable std::map<std::string, std::unique_ptr<AnimatorController>> controllers_;
    // Taken in from a pack: each controller's tree (CBOR) until it is first asked for.
    Engine* packEngine_ = nullptr;
    std::map<std::string, std::vector<uint8_t>> packedControllers_;
    mutable std::mutex controllersBuilt_;
};

}  // namespace engine
