// The content in one CBOR file, for a start that must not spend its first frame parsing text:
// every tree as the folder's files hold it, the scenes and templates in the compact form the
// content keeps them in, and each picture's size, read once from its file when the pack was made.
#include <memory>
#include <mutex>
#include <utility>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {

using nlohmann::json;

namespace {

// A pack of another layout is refused rather than misread.
constexpr int kPackFormat = 1;
constexpr const char* kShown = "content.pack";

std::string extensionOf(const std::string& path) {
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? "" : path.substr(dot);
}

}  // namespace

bool Content::pack(std::vector<uint8_t>& out, std::string& error) const {
    json doc = {{"format", kPackFormat}, {"settings", settings_}};
    json& sprites = doc["sprites"] = json::object();
    for (const auto& [name, s] : sprites_)
        sprites[name] = {extensionOf(s.path), s.nativeSize.x, s.nativeSize.y};
    json& sounds = doc["sounds"] = json::object();
    for (const auto& [name, clip] : clips_) sounds[name] = clip.recipe;
    doc["data"] = data_;
    // The controllers keep no tree of their own: their files are read again.
    json& animations = doc["animations"] = json::object();
    const std::string folder = fs::join(dir_, "animations");
    for (const std::string& rel : fs::listFiles(folder, ".json")) {
        auto text = fs::readText(fs::join(folder, rel), &error);
        if (!text) return false;
        json tree = json::parse(*text, nullptr, false);
        if (tree.is_discarded()) {
            error = "animations/" + rel + " is no longer valid JSON";
            return false;
        }
        animations[rel.substr(0, rel.size() - 5)] = json::binary(json::to_cbor(tree));
    }
    for (const auto& [key, kept] :
         {std::pair{"scenes", &scenes_}, std::pair{"templates", &templates_}}) {
        json& into = doc[key] = json::object();
        for (const auto& [name, k] : *kept) into[name] = json::binary(k.bytes);
    }
    out = json::to_cbor(doc);
    return true;
}

bool Content::loadPacked(Engine& engine, const std::string& dir, const std::vector<uint8_t>& pack,
                         std::vector<ContentError>& errors) {
    const size_t before = errors.size();
    dir_ = dir;
    try {
        json doc = json::from_cbor(pack);
        if (!doc.is_object() || doc.value("format", 0) != kPackFormat) {
            errors.push_back({kShown, "", "not a content pack of this build"});
            return false;
        }
        settings_ = std::move(doc.at("settings"));
        takeSettings(errors);
        const std::string sprites = fs::join(dir, "sprites");
        for (auto& [name, s] : doc.at("sprites").items())
            sprites_[name] = {name,
                              fs::join(sprites, name + s.at(0).get<std::string>()),
                              {s.at(1).get<float>(), s.at(2).get<float>()}};
        for (auto& [name, recipe] : doc.at("sounds").items()) {
            AudioClip& clip = clips_[name];
            clip.name = name;
            clip.loop = recipe.is_object() && recipe.value("loop", false);
            clip.recipe = std::move(recipe);
        }
        for (auto& [name, tree] : doc.at("data").items()) data_[name] = std::move(tree);
        for (const auto& [key, kept] :
             {std::pair{"scenes", &scenes_}, std::pair{"templates", &templates_}})
            for (auto& [name, bytes] : doc.at(key).items())
                (*kept)[name].bytes =
                    std::move(static_cast<std::vector<uint8_t>&>(bytes.get_binary()));
        // Built when a scene or template first names one: most of the pack's trees are
        // animations, and the first screen shows few of them.
        for (auto& [name, bytes] : doc.at("animations").items())
            packedControllers_[name] =
                std::move(static_cast<std::vector<uint8_t>&>(bytes.get_binary()));
        packEngine_ = &engine;
    } catch (const json::exception& e) {
        errors.push_back({kShown, "", std::string("damaged: ") + e.what()});
        return false;
    }
    return errors.size() == before;
}

const AnimatorController* Content::controllerFromPack(const std::string& name) const {
    std::lock_guard<std::mutex> lock(controllersBuilt_);
    if (auto built = controllers_.find(name); built != controllers_.end())
        return built->second.get();
    auto packed = packedControllers_.find(name);
    if (packed == packedControllers_.end()) return nullptr;
    std::vector<ContentError> errors;
    const json tree = json::from_cbor(packed->second, true, false);
    if (tree.is_discarded()) {
        errors.push_back({kShown, "animations/" + name, "damaged"});
    } else {
        auto controller = parseController(*packEngine_, name, tree, errors);
        if (errors.empty()) return (controllers_[name] = std::move(controller)).get();
    }
    // The pack was checked when it was made: only a damaged one gets here, and the field that
    // names the controller reports it missing.
    for (const ContentError& e : errors) Log::error(e.text());
    return nullptr;
}

}  // namespace engine
