/*
 * Turns the JSON of scenes and templates into trees of GameObjects with their components. Builder
 * walks the objects recursively, and an entry that names a template is replaced by a fresh build
 * of it. Object links and validation are queued in a LoadContext while the tree grows and run once
 * it is complete. Each template gets a context of its own, but they share one error list. Most
 * problems are recorded and the walk goes on, so one load can report many; the result is refused
 * at the end.
 */
#include "engine/content/Instantiator.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/NameCheck.h"
#include "engine/content/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

using nlohmann::json;

namespace {
// Bounds templates placed inside one another; without it a template that places itself would
// recurse until the stack ran out.
constexpr int kMaxTemplateDepth = 16;
// Far beyond what a scene needs (the shipped content nests 7 deep and puts 6 components on an
// object); beyond them building would exhaust the stack or stall a frame.
constexpr int kMaxObjectDepth = 64;
// The limit is inclusive: 64 components are accepted, while a list of 65 is refused whole.
constexpr size_t kMaxComponents = 64;
}  // namespace

// State shared by the recursion of one buildScene or buildTemplate call. Both counters rise on the
// way down and fall on the way back, so siblings do not add up.
struct Instantiator::Builder {
    Engine& engine;
    std::vector<ContentError>& errors;
    int depth = 0;    // templates within templates
    int nesting = 0;  // objects within objects

    // Serves new objects and placed templates alike: a missing key leaves the object as it is, so
    // a placement overrides just what it names. A position of [x, y] does name z, and sets it to
    // 0.
    void readTransform(const json& j, GameObject& obj, LoadContext& ctx, const std::string& where) {
        if (j.contains("position"))
            FieldCodec<Vec3>::read(j["position"], obj.transform().localPosition, ctx,
                                   where + "/position");
        if (j.contains("rotation"))
            FieldCodec<float>::read(j["rotation"], obj.transform().localRotation, ctx,
                                    where + "/rotation");
        if (j.contains("scale")) {
            Vec3 s{1, 1, 1};
            FieldCodec<Vec3>::read(j["scale"], s, ctx, where + "/scale");
            // The Vec3 codec fills a missing z with 0, which would flatten the object: [2, 3]
            // arrives as (2, 3, 0) and becomes (2, 3, 1). An explicit third number is kept, even
            // 0.
            if (j["scale"].is_array() && j["scale"].size() == 2) s.z = 1;
            obj.transform().localScale = s;
        }
        if (j.contains("tag")) {
            std::string tag;
            FieldCodec<std::string>::read(j["tag"], tag, ctx, where + "/tag");
            if (!tag.empty() && !ctx.content().hasTag(tag))
                ctx.error(where + "/tag",
                          "tag \"" + tag + "\" is not listed under \"tags\" in settings.json");
            obj.setTag(tag);
        }
        if (j.contains("active")) {
            bool a = true;
            FieldCodec<bool>::read(j["active"], a, ctx, where + "/active");
            obj.active_ = a;
        }
    }

    // Walks the keys in the JSON, not the fields of the type, so a field that is not mentioned
    // keeps its default, or the template's value when this applies overrides. allowTypeKey is true
    // for a component entry, which carries its own "type"; under "fields" the type is the outer
    // key, so "type" is looked up there like any other field.
    void readFields(Component& c, const TypeInfo& type, const json& j, LoadContext& ctx,
                    const std::string& where, bool allowTypeKey) {
        for (auto& [key, value] : j.items()) {
            if (allowTypeKey && key == "type") continue;
            std::string fw = where + "/" + key;
            // Handled before findField, so this key reaches the component's own switch and not a
            // declared field of the same name.
            if (key == "enabled") {
                bool e = true;
                FieldCodec<bool>::read(value, e, ctx, fw);
                c.enabled_ = e;
                continue;
            }
            const FieldInfo* f = type.findField(key);
            if (!f) {
                ctx.error(fw, "component " + type.name + " has no field \"" + key + "\"");
                continue;
            }
            f->read(c, value, ctx, fw);
        }
    }

    void addComponents(const json& list, GameObject& obj, LoadContext& ctx,
                       const std::string& where) {
        if (!list.is_array()) {
            ctx.error(where, "expected an array of components");
            return;
        }
        if (list.size() > kMaxComponents) {
            ctx.error(where, std::to_string(list.size()) + " components on one object; at most " +
                                 std::to_string(kMaxComponents) + " are allowed");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const json& cj = list[i];
            std::string cw = where + "/" + std::to_string(i);
            // A bad entry is reported and skipped, and the rest of the list is still read. The
            // index in cw stays that of the file.
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                ctx.error(cw, "a component needs \"type\"");
                continue;
            }
            std::string typeName = cj["type"];
            const TypeInfo* type = engine.registry().find(typeName);
            if (!type) {
                ctx.error(cw + "/type", "unknown component type \"" + typeName + "\"");
                continue;
            }
            if (!type->create) {
                ctx.error(cw + "/type",
                          "component type \"" + typeName + "\" cannot be placed by content");
                continue;
            }
            auto comp = type->create();
            comp->owner_ = &obj;
            comp->type_ = type;
            readFields(*comp, *type, cj, ctx, cw, true);
            if (type->validate || type->declaresNames()) {
                // The jobs hold a plain pointer. It stays valid when comp is moved into the list
                // below, because the move passes on ownership and leaves the component where it
                // is; the same holds for field references captured by link jobs.
                Component* raw = comp.get();
                // Suppose component 0 queues this job and component 1 then queues a link. Running
                // this job puts the validation behind that link, so validate sees it resolved.
                // This relies on runDeferred also running jobs queued while it runs, in order.
                ctx.defer([raw, type, cw](LoadContext& c) {
                    // Validation waits for links; defer once more so it runs after all of them.
                    c.defer([raw, type, cw](LoadContext& c2) {
                        if (type->validate) type->validate(*raw, c2, cw);
                        if (type->declaresNames()) checkDeclaredNames(*raw, *type, c2, cw);
                    });
                });
            }
            obj.components_.push_back(std::move(comp));
        }
    }

    // A placement cannot add components or children, so it changes values in the template's tree
    // but not its shape. "fields" is refused on a plain object, which sets its values in
    // "components".
    static bool allowedKey(const std::string& k, bool isTemplate) {
        static const char* common[] = {"name", "tag", "active", "position", "rotation", "scale"};
        for (auto* c : common)
            if (k == c) return true;
        if (isTemplate) return k == "template" || k == "fields";
        return k == "components" || k == "children";
    }

    // Null means nothing was built here. Callers leave that object out and go on with its
    // siblings.
    std::unique_ptr<GameObject> build(const json& j, LoadContext& ctx, const std::string& where) {
        if (!j.is_object()) {
            ctx.error(where, "an object must be a JSON object");
            return nullptr;
        }
        // Counted through placed templates too: it is the depth of the finished tree.
        if (nesting >= kMaxObjectDepth) {
            ctx.error(where, "children nest more than " + std::to_string(kMaxObjectDepth) +
                                 " levels deep");
            return nullptr;
        }
        // A top object starts at nesting 0, so 64 levels pass and the 65th is refused. A placed
        // template uses two levels, one for the placing entry and one for the template's root.
        // Every return of buildObject comes back through here, which keeps the count balanced.
        ++nesting;
        auto obj = buildObject(j, ctx, where);
        --nesting;
        return obj;
    }

    std::unique_ptr<GameObject> buildObject(const json& j, LoadContext& ctx,
                                            const std::string& where) {
        bool isTemplate = j.contains("template");
        for (auto& [k, v] : j.items())
            if (!allowedKey(k, isTemplate))
                ctx.error(where + "/" + k, "unknown object field \"" + k + "\"");
        // Must come after the key check, which placements need too, and before the default name,
        // which would otherwise hide the template's.
        if (isTemplate) return placeTemplate(j, ctx, where);

        std::string name = "Object";
        if (j.contains("name"))
            FieldCodec<std::string>::read(j["name"], name, ctx, where + "/name");
        auto obj = std::make_unique<GameObject>(engine, name);
        readTransform(j, *obj, ctx, where);
        if (j.contains("components"))
            addComponents(j["components"], *obj, ctx, where + "/components");
        if (j.contains("children")) {
            const json& ch = j["children"];
            if (!ch.is_array())
                ctx.error(where + "/children", "expected an array of objects");
            else
                for (size_t i = 0; i < ch.size(); ++i)
                    if (auto child = build(ch[i], ctx, where + "/children/" + std::to_string(i))) {
                        // The parent link is a plain pointer; it survives obj being handed up the
                        // tree because the object itself does not move.
                        child->parent_ = obj.get();
                        obj->children_.push_back(std::move(child));
                    }
        }
        return obj;
    }

    std::unique_ptr<GameObject> placeTemplate(const json& j, LoadContext& ctx,
                                              const std::string& where) {
        std::string name;
        FieldCodec<std::string>::read(j["template"], name, ctx, where + "/template");
        // A value that is not a string was reported by the codec and left name empty.
        if (name.empty()) return nullptr;
        if (depth >= kMaxTemplateDepth) {
            ctx.error(where + "/template",
                      "templates nest too deep (a template that contains itself?)");
            return nullptr;
        }
        // The template comes back complete, with its own links resolved. What follows is read with
        // the outer ctx, so object paths in "fields" are resolved in the placing file's context,
        // not the template's.
        auto obj = instantiateTemplate(name, &ctx, where + "/template");
        if (!obj) return nullptr;
        if (j.contains("name")) {
            std::string n;
            FieldCodec<std::string>::read(j["name"], n, ctx, where + "/name");
            obj->setName(n);
        }
        readTransform(j, *obj, ctx, where);
        if (j.contains("fields")) {
            const json& f = j["fields"];
            if (!f.is_object())
                ctx.error(where + "/fields", "expected {\"Type\": {field: value}}");
            else
                for (auto& [typeName, values] : f.items()) {
                    std::string fw = where + "/fields/" + typeName;
                    Component* target = nullptr;
                    // Searches the root's components, not those of its children. There is no
                    // break, so with two components of one type the later one receives the values.
                    for (auto& c : obj->components_)
                        if (c->typeInfo() && c->typeInfo()->name == typeName) target = c.get();
                    if (!target) {
                        ctx.error(fw, "the template's root has no " + typeName + " component");
                        continue;
                    }
                    if (!values.is_object()) {
                        ctx.error(fw, "expected an object of fields");
                        continue;
                    }
                    readFields(*target, *target->typeInfo(), values, ctx, fw, false);
                }
        }
        return obj;
    }

    /// A template resolves its own paths against its own root.
    std::unique_ptr<GameObject> instantiateTemplate(const std::string& name, LoadContext* outer,
                                                    const std::string& where) {
        // outer is the context of the placing file, or null when buildTemplate asks directly; then
        // a missing template goes straight into the error list.
        const json* t = engine.content().objectTemplate(name);
        if (!t) {
            if (outer)
                outer->error(where,
                             "no template named \"" + name + "\" (templates/" + name + ".json)");
            else
                errors.push_back({"templates/" + name + ".json", "", "no such template"});
            return nullptr;
        }
        // The new context makes errors name the template's file, with places counted from its
        // root.
        LoadContext ctx(engine, "templates/" + name + ".json", errors);
        ++depth;
        auto obj = build(*t, ctx, "");
        --depth;
        if (obj) {
            // A root without a name of its own takes the template's, in place of "Object" or the
            // name of a template nested as the root. A "name" in the placement is applied later
            // and wins.
            if (t->is_object() && !t->contains("name")) obj->setName(name);
            // The root must be set before the jobs run, since they look up their paths from it.
            ctx.setTemplateRoot(*obj);
            ctx.runDeferred();
        }
        // The details are already in the shared list. The extra error marks the place that used
        // the template and makes the outer file fail too, so a fault deep down reaches the scene.
        // The half-built object is destroyed.
        if (ctx.failed()) {
            if (outer) outer->error(where, "template \"" + name + "\" has errors");
            return nullptr;
        }
        return obj;
    }
};

// On failure the scene is not emptied: roots adopted before the end stay in it, and the caller
// must act on the false result.
bool Instantiator::buildScene(Engine& engine, const json& file, const std::string& fileName,
                              Scene& scene, std::vector<ContentError>& errors) {
    LoadContext ctx(engine, fileName, errors);
    Builder b{engine, errors};
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array()) {
        ctx.error("", "a scene is {\"objects\": [...]}");
        return false;
    }
    // "background" is accepted here but not read; other extra keys are errors.
    for (auto& [k, v] : file.items())
        if (k != "objects" && k != "background")
            ctx.error("/" + k, "unknown scene field \"" + k + "\"");
    const json& objs = file["objects"];
    for (size_t i = 0; i < objs.size(); ++i)
        if (auto obj = b.build(objs[i], ctx, "/objects/" + std::to_string(i))) {
            // The scene takes ownership, and the context keeps the root as a starting point for
            // paths.
            GameObject& root = scene.adopt(std::move(obj));
            ctx.addRoot(root);
        }
    // Runs after the loop so that a link in the first object can reach the last one.
    ctx.runDeferred();
    return !ctx.failed();
}

// The caller owns the returned tree, which belongs to no scene yet. Null means that errors has the
// reasons.
std::unique_ptr<GameObject> Instantiator::buildTemplate(Engine& engine, const std::string& name,
                                                        std::vector<ContentError>& errors) {
    Builder b{engine, errors};
    return b.instantiateTemplate(name, nullptr, "");
}

}  // namespace engine
