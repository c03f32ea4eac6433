/*
 * Turns variant scenes into full scenes before they are loaded. Each variant starts as a copy of
 * its resolved base, then takes its removals, overrides and added objects in that order.
 * resolveOne remembers results and build does the work, calling back into resolveOne for the base,
 * so scenes may come in any order. They share one Resolution, and the caller's map is replaced
 * only after the last scene has been tried.
 */
#include "engine/content/SceneVariant.h"

#include <algorithm>
#include <set>

namespace engine {

using nlohmann::json;

namespace {

// Limits how many variants may be waiting on their bases at once. Eight unresolved variants in a
// row above a plain scene pass; a ninth finds eight names in the chain and is refused. Bases
// already resolved add no depth.
constexpr int kMaxChain = 8;

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    // The added slash flushes the last part. Empty parts are dropped, so "/Canvas//Panel" gives
    // "Canvas" and "Panel", and "" gives an empty list.
    for (char c : path + "/") {
        if (c != '/') {
            part += c;
        } else if (!part.empty()) {
            parts.push_back(part);
            part.clear();
        }
    }
    return parts;
}

// The name that paths match against: an object without its own name answers to its template's
// name, then to "Object".
std::string nameOf(const json& obj) {
    if (obj.contains("name") && obj["name"].is_string()) return obj["name"].get<std::string>();
    if (obj.contains("template") && obj["template"].is_string())
        return obj["template"].get<std::string>();
    return "Object";
}

/// The list holding the object at path and its index there; nullptr with why set when none.
json* findInList(json& roots, const std::string& path, size_t& index, std::string& why) {
    // For "Canvas/Panel/Button" this finds Canvas among the roots and Panel among Canvas's
    // children, then returns Panel's children with index at Button. Returning the list and not the
    // object lets the caller erase the entry.
    const auto parts = splitPath(path);
    if (parts.empty()) {
        why = "an empty path names no object";
        return nullptr;
    }
    json* list = &roots;
    for (size_t p = 0; p < parts.size(); ++p) {
        json* found = nullptr;
        // The first sibling with the name wins. A list that is not an array is treated as having
        // no match.
        for (size_t i = 0; list->is_array() && i < list->size(); ++i)
            if ((*list)[i].is_object() && nameOf((*list)[i]) == parts[p]) {
                found = &(*list)[i];
                index = i;
                break;
            }
        if (!found) {
            why = "no object \"" + parts[p] + "\" on the path \"" + path + "\"";
            return nullptr;
        }
        // Tested before the template check, so a placed template can itself be removed or
        // overridden; only paths that go inside it are refused.
        if (p + 1 == parts.size()) return list;
        if (found->contains("template")) {
            why = "\"" + parts[p] + "\" is a placed template: its inside cannot be overridden";
            return nullptr;
        }
        // Gives the next round a list to search, so a missing child is reported as a missing path
        // part.
        if (!found->contains("children")) (*found)["children"] = json::array();
        list = &(*found)["children"];
    }
    return nullptr;
}

void mergeFields(json& obj, const json& fields, const std::string& where,
                 std::vector<ContentError>& errors, const std::string& file) {
    if (!fields.is_object()) {
        errors.push_back({file, where, "expected {\"Type\": {field: value}}"});
        return;
    }
    // A placed template has no component list here, so its changes are stored under "fields" for
    // later; any other object has its components edited directly.
    const bool placed = obj.contains("template");
    for (auto& [type, values] : fields.items()) {
        if (!values.is_object()) {
            errors.push_back({file, where + "/" + type, "expected an object of fields"});
            continue;
        }
        if (placed) {
            // The template's own loader checks that its root has this component.
            json& into = obj["fields"][type];
            // Merged key by key, so fields the base scene already set on this template stay unless
            // named again.
            for (auto& [k, v] : values.items()) into[k] = v;
            continue;
        }
        json* component = nullptr;
        // The search does not stop at a match: with two components of one type, the last takes the
        // values.
        if (obj.contains("components") && obj["components"].is_array())
            for (auto& c : obj["components"])
                if (c.is_object() && c.value("type", "") == type) component = &c;
        if (!component) {
            errors.push_back(
                {file, where + "/" + type, "the object has no " + type + " component"});
            continue;
        }
        for (auto& [k, v] : values.items()) {
            if (k == "type") {
                errors.push_back({file, where + "/" + type + "/type",
                                  "a component's type cannot be overridden"});
                continue;
            }
            (*component)[k] = v;
        }
    }
}

/// Builds the scene a variant stands for into out; false on problems (reported).
struct Resolution {
    // Read but not changed while building, since build holds references into it.
    std::map<std::string, json>& scenes;
    // Finished scenes, plain ones included, so a base shared by several variants is built once.
    std::map<std::string, json> done;
    // Keeps a broken scene from being built and its own problems reported again; variants based on
    // it still add their own error.
    std::set<std::string> failed;
    // Variants waiting for their base, outermost first; a name is in it just while its base is
    // being resolved.
    std::vector<std::string> chain;
    std::vector<ContentError>& errors;
};

bool build(const std::string& name, Resolution& r);

bool resolveOne(const std::string& name, Resolution& r) {
    if (r.done.count(name)) return true;
    if (r.failed.count(name)) return false;
    const bool ok = build(name, r);
    if (!ok) r.failed.insert(name);
    return ok;
}

bool build(const std::string& name, Resolution& r) {
    std::map<std::string, json>& scenes = r.scenes;
    std::map<std::string, json>& done = r.done;
    std::vector<std::string>& chain = r.chain;
    std::vector<ContentError>& errors = r.errors;
    const std::string file = "scenes/" + name + ".json";
    const json& variant = scenes.at(name);
    // Compared with the count at the end to tell whether this variant had problems. A base that
    // resolved added none, so the difference is this variant's own.
    const size_t before = errors.size();
    if (!variant.is_object() || !variant.contains("basedOn")) {
        done[name] = variant;
        return true;
    }
    // Unknown keys are reported without returning, so the variant's other problems come out in the
    // same pass.
    for (auto& [k, v] : variant.items())
        if (k != "basedOn" && k != "overrides" && k != "remove" && k != "objects")
            errors.push_back(
                {file, "/" + k,
                 "a variant scene has \"basedOn\", \"overrides\", \"remove\" and \"objects\""});
    if (!variant["basedOn"].is_string()) {
        errors.push_back({file, "/basedOn", "expected the name of a scene"});
        return false;
    }
    const std::string base = variant["basedOn"];
    if (!scenes.count(base)) {
        errors.push_back({file, "/basedOn", "no scene named \"" + base + "\""});
        return false;
    }
    // The current name is not in the chain yet, so self-reference needs its own test. If A is
    // based on B and B on A, building B finds A in the chain and fails, and A then fails because
    // of B.
    if (base == name || std::find(chain.begin(), chain.end(), base) != chain.end() ||
        chain.size() >= kMaxChain) {
        errors.push_back({file, "/basedOn", "scenes based on each other in a circle"});
        return false;
    }
    chain.push_back(name);
    const bool baseOk = resolveOne(base, r);
    chain.pop_back();
    if (!baseOk) {
        errors.push_back({file, "/basedOn", "scene \"" + base + "\" has problems"});
        return false;
    }

    // A copy, because the base remains a scene of its own and may serve other variants. Its other
    // top-level keys carry over.
    json scene = done.at(base);
    json& roots = scene["objects"];
    if (variant.contains("remove")) {
        const json& remove = variant["remove"];
        if (!remove.is_array())
            errors.push_back({file, "/remove", "expected a list of object paths"});
        else
            for (size_t i = 0; i < remove.size(); ++i) {
                // Each path is looked up in what earlier removals left, since erasing shifts the
                // indices. Listing "Coin" twice therefore removes the first two siblings of that
                // name.
                const std::string where = "/remove/" + std::to_string(i);
                std::string why;
                size_t index = 0;
                json* list =
                    remove[i].is_string() ? findInList(roots, remove[i], index, why) : nullptr;
                if (!remove[i].is_string()) why = "expected an object path";
                if (list)
                    list->erase(index);
                else
                    errors.push_back({file, where, why});
            }
    }
    if (variant.contains("overrides")) {
        const json& overrides = variant["overrides"];
        if (!overrides.is_object())
            errors.push_back({file, "/overrides", "expected {\"object path\": {...}}"});
        else
            for (auto& [path, change] : overrides.items()) {
                const std::string where = "/overrides/" + path;
                std::string why;
                size_t index = 0;
                json* list = findInList(roots, path, index, why);
                if (!list) {
                    errors.push_back({file, where, why});
                    continue;
                }
                if (!change.is_object()) {
                    errors.push_back({file, where, "expected an object of changes"});
                    continue;
                }
                json& obj = (*list)[index];
                for (auto& [key, value] : change.items()) {
                    if (key == "fields") {
                        mergeFields(obj, value, where + "/fields", errors, file);
                    } else if (key == "addChildren") {
                        if (!value.is_array())
                            errors.push_back(
                                {file, where + "/addChildren", "expected a list of objects"});
                        else if (obj.contains("template"))
                            errors.push_back({file, where + "/addChildren",
                                              "a placed template takes no children"});
                        else
                            for (auto& child : value) obj["children"].push_back(child);
                    } else if (key == "name" || key == "tag" || key == "active" ||
                               key == "position" || key == "rotation" || key == "scale") {
                        // The value is replaced whole, not merged with the base's.
                        obj[key] = value;
                    } else {
                        errors.push_back(
                            {file, where + "/" + key,
                             "an override changes name, tag, active, position, rotation, scale, "
                             "fields or addChildren"});
                    }
                }
            }
    }
    // Added last, so this variant's own removals and overrides do not reach these objects; a
    // variant based on this one can.
    if (variant.contains("objects")) {
        if (!variant["objects"].is_array())
            errors.push_back({file, "/objects", "expected a list of objects"});
        else
            for (auto& obj : variant["objects"]) roots.push_back(obj);
    }
    // Checked before storing, so a partly changed scene never becomes the base of another.
    if (errors.size() != before) return false;
    done[name] = std::move(scene);
    return true;
}

}  // namespace

void resolveSceneVariants(std::map<std::string, json>& scenes, std::vector<ContentError>& errors) {
    // The initializers follow the order of Resolution's fields: scenes, done, failed, chain,
    // errors.
    Resolution r{scenes, {}, {}, {}, errors};
    for (auto& [name, j] : scenes) resolveOne(name, r);
    // A variant with problems is dropped: nothing half-built is ever loaded.
    std::map<std::string, json> resolved = std::move(r.done);
    scenes = std::move(resolved);
}

}  // namespace engine
