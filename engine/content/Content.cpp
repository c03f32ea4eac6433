/*
 * Reads a content folder into memory, checks it and answers lookups by name. load() takes the
 * settings first, then has the workers read and parse the JSON folders and measure the sprites
 * side by side. Each worker keeps its problems with its own result, and load() merges them on its
 * own thread in a fixed order, so the list does not depend on which file finished first. Scenes
 * and templates are held as CBOR bytes beside a parsed tree; letGoOfTrees() drops the trees, and a
 * later lookup rebuilds the one it needs under a mutex.
 */
#include "engine/content/Content.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "engine/audio/Synth.h"
#include "engine/content/ArtCheck.h"
#include "engine/content/SceneVariant.h"
#include "engine/core/Workers.h"
#include "engine/io/FileSystem.h"

namespace engine {

using nlohmann::json;

namespace {

// Cuts by length without looking, so rel must end with ext: "boss.json" and ".json" give "boss".
std::string stem(const std::string& rel, const std::string& ext) {
    return rel.substr(0, rel.size() - ext.size());
}

// Far beyond any content file (an object nested 64 deep takes about 130 levels); deeper JSON
// would exhaust the stack in whatever walks it recursively (a copy, a comparison).
constexpr int kMaxJsonDepth = 256;

/// The byte at which the text first nests deeper than maxDepth, or npos.
size_t jsonTooDeepAt(const std::string& text, int maxDepth) {
    // A plain scan that does not recurse, so it can run on any text before the parser sees it.
    // Brackets that do not match are left for the parser to report.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and brackets after
            // it are still taken as part of the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The limit itself is allowed: with 256, the bracket that opens level 257 is the one
            // reported.
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

/// Where the parser gives up on text that parses but cannot be held (it reports no place).
size_t jsonFaultByte(const std::string& text) {
    // A handler that builds nothing. The callbacks for values return true to go on, and
    // parse_error notes the position and returns false to stop; at stays 0 if no error is raised.
    struct Locate final : nlohmann::json_sax<json> {
        size_t at = 0;
        bool null() override { return true; }
        bool boolean(bool) override { return true; }
        bool number_integer(number_integer_t) override { return true; }
        bool number_unsigned(number_unsigned_t) override { return true; }
        bool number_float(number_float_t, const string_t&) override { return true; }
        bool string(string_t&) override { return true; }
        bool binary(binary_t&) override { return true; }
        bool start_object(std::size_t) override { return true; }
        bool key(string_t&) override { return true; }
        bool end_object() override { return true; }
        bool start_array(std::size_t) override { return true; }
        bool end_array() override { return true; }
        bool parse_error(std::size_t position, const std::string&,
                         const nlohmann::detail::exception&) override {
            at = position;
            return false;
        }
    } locate;
    json::sax_parse(text, &locate);
    return locate.at;
}

// Reads from path but reports under shown. Each failure adds one error and returns false, and out
// is assigned only after a successful parse, so it keeps its former value otherwise. It touches
// nothing but its arguments, which lets it run on a worker as long as each call has its own out
// and errors.
bool parseJsonFile(const std::string& path, const std::string& shown, json& out,
                   std::vector<ContentError>& errors) {
    std::string err;
    auto text = fs::readText(path, &err);
    if (!text) {
        errors.push_back({shown, "", err});
        return false;
    }
    // Must come before the parse, so that a tree too deep to walk is never built.
    if (size_t at = jsonTooDeepAt(*text, kMaxJsonDepth); at != std::string::npos) {
        errors.push_back({shown, "byte " + std::to_string(at),
                          "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"});
        return false;
    }
    // parse_error derives from json::exception, so its handler has to stand first; it is also the
    // one that carries a byte position.
    try {
        out = json::parse(*text);
    } catch (const json::parse_error& e) {
        errors.push_back(
            {shown, "byte " + std::to_string(e.byte), std::string("invalid JSON: ") + e.what()});
        return false;
    } catch (const json::exception& e) {
        // Well-formed but unusable, such as a number beyond what a double holds (1e999).
        errors.push_back({shown, "byte " + std::to_string(jsonFaultByte(*text)),
                          std::string("unusable JSON: ") + e.what()});
        return false;
    }
    return true;
}

// A sprite's path data is rasterized whenever it is drawn at a new size; the largest shipped
// sprite has about 700 points.
constexpr size_t kMaxSvgPathPoints = 20000;

/// The points in the sprite's path data (d="..." and points="..."): a pair of numbers each.
size_t svgPathPoints(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; };
    size_t numbers = 0;
    for (std::string_view attr : {std::string_view("d=\""), std::string_view("points=\"")}) {
        for (size_t at = text.find(attr); at != std::string_view::npos;
             at = text.find(attr, at + 1)) {
            // The name must follow white space, or the d=" at the end of id="..." would be counted
            // as path data.
            if (at == 0 || !blank(text[at - 1])) continue;
            const size_t begin = at + attr.size();
            // An attribute without a closing quote runs to the end of the text, since min() turns
            // npos into the size.
            const size_t end = std::min(text.find('"', begin), text.size());
            bool inNumber = false;
            for (size_t i = begin; i < end; ++i) {
                const char c = text[i];
                const bool digit = (c >= '0' && c <= '9') || c == '.';
                const bool exponent = i > begin && (text[i - 1] == 'e' || text[i - 1] == 'E');
                // A sign starts a number ("3-4" is two) unless it follows an exponent's e.
                const bool sign = (c == '-' || c == '+') && !exponent;
                // Counts the starts of numbers. In "M3-4" the 3 starts one and the minus another,
                // which makes two numbers and one point. In "1e-5" the minus follows an e, so the
                // whole counts as one.
                if (sign || (digit && !inNumber)) ++numbers;
                // A sign counts as being inside a number, so the digit after it is not counted
                // again; an e keeps a number going but cannot start one.
                inNumber = digit || c == '-' || c == '+' || (inNumber && (c == 'e' || c == 'E'));
            }
        }
    }
    return numbers / 2;
}

/// The number in an attribute such as width="64" or width="64px"; 0 when absent.
float svgNumber(std::string_view tag, std::string_view name) {
    // Searches on after a match that is not the whole name: for "width", the one inside
    // stroke-width="2" is preceded by a hyphen and passed over.
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A whole attribute name: preceded by white space, followed by ="
        bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' ||
                                 tag[at - 1] == '\r');
        size_t eq = at + name.size();
        if (!starts || tag.substr(eq, 2) != "=\"") continue;
        // strtof() needs a terminated string, hence the copy, and 32 characters are ample for a
        // number. It stops at the first character that does not fit, so "64px" gives 64.
        return std::strtof(std::string(tag.substr(eq + 2, 32)).c_str(), nullptr);
    }
    return 0;
}

/// Pixel size from an SVG's width/height (or viewBox) or a PNG's header; where gets the place
/// of a problem in the file.
bool readNativeSize(const std::string& path, Vec2& size, std::string& where, std::string& error) {
    auto text = fs::readText(path, &error);
    if (!text) return false;
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0) {
        // Width and height are the big-endian numbers at bytes 16 and 20, so 24 bytes must be
        // there before they are read. The letters PNG come after one byte that is not text.
        if (text->size() < 24 || text->compare(1, 3, "PNG") != 0) {
            error = "not a PNG file";
            return false;
        }
        auto be32 = [&](size_t o) {
            auto b = reinterpret_cast<const unsigned char*>(text->data() + o);
            // Read as unsigned char, as a signed byte from 0x80 up would spoil the other bits when
            // widened.
            return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
        };
        size = {float(be32(16)), float(be32(20))};
        return true;
    }
    // What the rasterizer would take in silence and draw as nothing: a cut or mangled file.
    if (!checkSvgText(*text, where, error)) return false;
    auto open = text->find("<svg");
    if (open == std::string::npos) {
        error = "no <svg> element";
        return false;
    }
    auto close = text->find('>', open);
    // Only the opening tag is searched, so the width of a shape further in is not taken for the
    // sprite's. The view points into text, which stays alive to the end of the function.
    std::string_view tag(text->data() + open,
                         (close == std::string::npos ? text->size() : close) - open);
    float fw = svgNumber(tag, "width"), fh = svgNumber(tag, "height");
    if (fw <= 0 || fh <= 0) {
        // viewBox="minX minY width height"
        auto vb = tag.find("viewBox=\"");
        // Used when either width or height is missing or not positive, and then it replaces both.
        // Commas become spaces because the sscanf pattern splits on white space: "0,0,64,32" gives
        // 64 by 32.
        if (vb != std::string_view::npos) {
            std::string values(tag.substr(vb + 9, tag.find('"', vb + 9) - (vb + 9)));
            for (char& ch : values)
                if (ch == ',') ch = ' ';
            float x = 0, y = 0;
            // Fewer than four numbers may have left one of the two filled in, so both are cleared
            // and the test below reports the problem.
            if (std::sscanf(values.c_str(), "%f %f %f %f", &x, &y, &fw, &fh) != 4) fw = fh = 0;
        }
    }
    if (fw <= 0 || fh <= 0) {
        error = "the <svg> element needs width and height";
        return false;
    }
    // Exactly 20000 points still pass; 20001 do not.
    if (size_t points = svgPathPoints(*text); points > kMaxSvgPathPoints) {
        error = "its paths hold " + std::to_string(points) + " points; a sprite may have at most " +
                std::to_string(kMaxSvgPathPoints) + " (drawing it would stall a frame)";
        return false;
    }
    size = {fw, fh};
    return true;
}

/// A file read and parsed on a worker, with what went wrong in it.
struct Parsed {
    bool ok = false;
    json value;
    std::vector<ContentError> errors;
};

/// Every file of a folder with the suffix, being read and parsed side by side on the workers
/// (in-line where there are none). Many folders are started before any is taken, so no folder waits
/// for the one before it; take() gives the results in the order of the files.
template <class Result>
class FolderRead {
public:
    template <class Parse>
    FolderRead(Workers& workers, const std::string& folder, const std::string& suffix, Parse parse)
        : files_(fs::listFiles(folder, suffix)) {
        // The files are listed at once on the calling thread, and tasks_[i] belongs to files_[i].
        // Each task holds its own copies of the path and the parse function, so it does not depend
        // on the arguments of this constructor.
        tasks_.reserve(files_.size());
        for (const std::string& rel : files_)
            tasks_.push_back(workers.run(
                [parse, path = fs::join(folder, rel), rel] { return parse(path, rel); }));
    }
    // Call it once: the results are moved out of the tasks.
    std::vector<std::pair<std::string, Result>> take() {
        std::vector<std::pair<std::string, Result>> out;
        out.reserve(files_.size());
        for (size_t i = 0; i < files_.size(); ++i)
            out.emplace_back(files_[i], std::move(tasks_[i].get()));
        return out;
    }

private:
    std::vector<std::string> files_;
    std::vector<Task<Result>> tasks_;
};

/// Starts reading a folder's JSON files, each shown in errors as sub/<file>.
FolderRead<Parsed> readJsonFolder(Workers& workers, const std::string& dir,
                                  const std::string& sub) {
    // sub is captured by value because the parse function outlives this call, and with it the
    // temporary string made from a literal such as "scenes".
    return FolderRead<Parsed>(workers, fs::join(dir, sub), ".json",
                              [sub](const std::string& path, const std::string& rel) {
                                  Parsed p;
                                  p.ok = parseJsonFile(path, sub + "/" + rel, p.value, p.errors);
                                  return p;
                              });
}

// The outcome of measuring one sprite on a worker; where and error have meaning only when ok is
// false.
struct SizeRead {
    bool ok = false;
    Vec2 size;
    std::string where, error;
};

}  // namespace

// Goes on after a problem so that one run can list as many as possible; only a missing folder ends
// it early. Errors already in the list on entry do not count against the result.
bool Content::load(Engine& engine, const std::string& dir, std::vector<ContentError>& errors) {
    size_t before = errors.size();
    dir_ = dir;
    if (!fs::isDirectory(dir)) {
        errors.push_back({dir, "", "content folder not found"});
        return false;
    }
    // Settings come first because the checks further down need the scene order they contain.
    if (parseJsonFile(fs::join(dir, "settings.json"), "settings.json", settings_, errors))
        takeSettings(errors);

    // Every file is read and parsed at once, side by side; what follows takes them in order, so
    // the problems are listed as they always are.
    Workers& workers = engine.workers();
    // Shared by the two sprite formats; readNativeSize() tells them apart by the path.
    auto readSizes = [&](const std::string& suffix) {
        return FolderRead<SizeRead>(workers, fs::join(dir, "sprites"), suffix,
                                    [](const std::string& path, const std::string&) {
                                        SizeRead r;
                                        r.ok = readNativeSize(path, r.size, r.where, r.error);
                                        return r;
                                    });
    };
    // The largest folders first, so the last file to finish is a small one.
    auto readingScenes = readJsonFolder(workers, dir, "scenes");
    auto readingTemplates = readJsonFolder(workers, dir, "templates");
    auto readingAnimations = readJsonFolder(workers, dir, "animations");
    auto readingSvgs = readSizes(".svg");
    auto readingPngs = readSizes(".png");
    auto readingSounds = readJsonFolder(workers, dir, "sounds");
    auto readingData = readJsonFolder(workers, dir, "data");
    // The order of these calls does not affect the order of the errors, which stay inside the
    // results until the loops below copy them out.
    auto svgs = readingSvgs.take();
    auto pngs = readingPngs.take();
    auto sounds = readingSounds.take();
    auto scenes = readingScenes.take();
    auto templates = readingTemplates.take();
    auto data = readingData.take();
    auto animations = readingAnimations.take();

    for (const auto& [files, ext] : {std::pair{&svgs, ".svg"}, std::pair{&pngs, ".png"}})
        for (auto& [rel, read] : *files) {
            // A sprite that could not be measured still gets its entry, so sprite() finds the name
            // when controllers are parsed. Where an SVG and a PNG share a name, the PNG wins, as
            // it is stored second.
            SpriteAsset s{stem(rel, ext), fs::join(fs::join(dir, "sprites"), rel), read.size};
            if (!read.ok) errors.push_back({"sprites/" + rel, read.where, read.error});
            sprites_[s.name] = s;
        }

    // The faces the text is drawn in: a broken one would leave every word off the screen.
    for (const char* ext : {".ttf", ".otf"})
        for (auto& rel : fs::listFiles(fs::join(dir, "fonts"), ext)) {
            std::string where, err;
            auto bytes = fs::readText(fs::join(fs::join(dir, "fonts"), rel), &err);
            // When the file cannot be read, err already holds the reason and the check is not run
            // on missing bytes.
            if (!bytes || !checkFontBytes(*bytes, where, err))
                errors.push_back({"fonts/" + rel, where, err});
        }

    for (auto& [rel, parsed] : sounds) {
        errors.insert(errors.end(), parsed.errors.begin(), parsed.errors.end());
        if (!parsed.ok) continue;
        json& recipe = parsed.value;
        std::string shown = "sounds/" + rel;
        AudioClip clip;
        clip.name = stem(rel, ".json");
        std::string err;
        if (!checkRecipe(recipe, err)) {
            errors.push_back({shown, "", err});
            continue;
        }
        // value() throws on JSON that is not an object, hence the test before it. The flag must be
        // read before the next line moves the recipe away.
        clip.loop = recipe.is_object() && recipe.value("loop", false);
        clip.recipe = std::move(recipe);
        clips_[clip.name] = std::move(clip);
    }

    // Copies a folder's problems into the common list and keeps the trees that parsed, under the
    // file name without .json.
    auto take = [&](std::vector<std::pair<std::string, Parsed>>& files,
                    std::map<std::string, json>& into) {
        for (auto& [rel, parsed] : files) {
            errors.insert(errors.end(), parsed.errors.begin(), parsed.errors.end());
            if (parsed.ok) into[stem(rel, ".json")] = std::move(parsed.value);
        }
    };
    std::map<std::string, json> sceneTrees, templateTrees;
    take(scenes, sceneTrees);
    // Has to run while the scenes are still plain trees: keep() below encodes them and empties the
    // map, so a later change would not reach the stored bytes.
    resolveSceneVariants(sceneTrees, errors);
    take(templates, templateTrees);
    take(data, data_);
    keep(sceneTrees, scenes_);
    keep(templateTrees, templates_);

    // A name in the settings must have a scene behind it, which can only be tested once scenes_ is
    // filled.
    for (auto& name : sceneOrder_)
        if (!scenes_.count(name))
            errors.push_back({"settings.json", "/scenes",
                              "scene \"" + name + "\" has no file scenes/" + name + ".json"});

    // Controllers last: their sprite keys refer to the sprites above.
    for (auto& [rel, parsed] : animations) {
        errors.insert(errors.end(), parsed.errors.begin(), parsed.errors.end());
        if (!parsed.ok) continue;
        const std::string name = stem(rel, ".json");
        controllers_[name] = parseController(engine, name, parsed.value, errors);
    }
    // True only if this call added no error; what did load stays in place either way.
    return errors.size() == before;
}

void Content::takeSettings(std::vector<ContentError>& errors) {
    if (!settings_.is_object()) {
        errors.push_back({"settings.json", "", "expected an object"});
        return;
    }
    // Entries that are not strings are passed over, and the order of the rest is the order that is
    // kept.
    if (settings_.contains("scenes") && settings_["scenes"].is_array())
        for (auto& s : settings_["scenes"])
            if (s.is_string()) sceneOrder_.push_back(s.get<std::string>());
    if (sceneOrder_.empty())
        errors.push_back({"settings.json", "/scenes", "expected the scene names in build order"});
    if (settings_.contains("sortingLayers") && settings_["sortingLayers"].is_array())
        for (auto& s : settings_["sortingLayers"])
            if (s.is_string()) sortingLayers_.push_back(s.get<std::string>());
    // Guarantees at least one layer, so index 0 exists even when the settings name none.
    if (sortingLayers_.empty()) sortingLayers_.push_back("Default");
    readNameList("tags", tags_, errors);
    readNameList("pools", pools_, errors);
}

// Problems go to errors under the name of the animation file. The controller is returned even when
// there are some, so the result is not null and the caller has to judge by the error list.
std::unique_ptr<AnimatorController> Content::parseController(Engine& engine,
                                                             const std::string& name,
                                                             const json& tree,
                                                             std::vector<ContentError>& errors) {
    auto c = std::make_unique<AnimatorController>();
    c->name = name;
    LoadContext ctx(engine, "animations/" + name + ".json", errors);
    AnimatorController::parse(tree, *c, ctx);
    return c;
}

// Takes the trees over and leaves the source map empty.
void Content::keep(std::map<std::string, json>& trees, std::map<std::string, Kept>& into) {
    for (auto& [name, tree] : trees) {
        Kept& k = into[name];
        // Must encode before the next line moves the tree away, or the bytes would hold a null.
        k.bytes = json::to_cbor(tree);
        k.tree = std::make_unique<json>(std::move(tree));  // until the check has built it
    }
    trees.clear();
}

// Call it with trees_ locked, since it may fill in the tree of an entry that is otherwise const.
// Returns nullptr for an unknown name.
const json* Content::treeOf(const std::map<std::string, Kept>& kept, const std::string& name) {
    auto it = kept.find(name);
    if (it == kept.end()) return nullptr;
    const Kept& k = it->second;
    // Decodes only after letGoOfTrees() has dropped the tree; the result is stored, so further
    // lookups cost nothing more until the next drop.
    if (!k.tree) {
        // The bytes are the encoding of a tree that was read and checked: they decode.
        try {
            k.tree = std::make_unique<json>(json::from_cbor(k.bytes));
        } catch (const json::exception&) {
            return nullptr;
        }
    }
    return k.tree.get();
}

// The lock covers the lookup and not the use of the result: the pointer holds only until
// letGoOfTrees() frees the tree, so do not keep it across that call.
const json* Content::scene(const std::string& name) const {
    std::lock_guard<std::mutex> lock(trees_);
    return treeOf(scenes_, name);
}
const json* Content::objectTemplate(const std::string& name) const {
    std::lock_guard<std::mutex> lock(trees_);
    return treeOf(templates_, name);
}
// Frees the parsed trees but not the bytes, so a later scene() or objectTemplate() can build them
// again. Pointers those two gave out earlier are dead after this.
void Content::letGoOfTrees() const {
    std::lock_guard<std::mutex> lock(trees_);
    for (const auto* kept : {&scenes_, &templates_})
        for (const auto& [name, k] : *kept) k.tree.reset();
}
// Takes no lock, because data files stay parsed and letGoOfTrees() leaves them alone.
const json* Content::data(const std::string& name) const {
    auto it = data_.find(name);
    return it == data_.end() ? nullptr : &it->second;
}
const SpriteAsset* Content::sprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}
const AudioClip* Content::clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}
// With packEngine_ set, the pack answers alone and controllers_ is not looked at.
const AnimatorController* Content::controller(const std::string& name) const {
    if (packEngine_) return controllerFromPack(name);
    auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second.get();
}
// A missing key is no error and leaves the set empty. Errors name the entry by its index from 0,
// so a bad third tag is shown as /tags/2.
void Content::readNameList(const char* key, std::set<std::string, std::less<>>& into,
                           std::vector<ContentError>& errors) {
    if (!settings_.contains(key)) return;
    const nlohmann::json& list = settings_[key];
    if (!list.is_array()) {
        errors.push_back({"settings.json", std::string("/") + key, "expected an array of names"});
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string() || list[i].get<std::string>().empty())
            errors.push_back({"settings.json", std::string("/") + key + "/" + std::to_string(i),
                              "expected a name"});
        else if (!into.insert(list[i].get<std::string>()).second)
            errors.push_back({"settings.json", std::string("/") + key + "/" + std::to_string(i),
                              "\"" + list[i].get<std::string>() + "\" is listed twice"});
    }
}
bool Content::hasTag(std::string_view tag) const {
    return tags_.find(tag) != tags_.end();
}
bool Content::hasPool(std::string_view pool) const {
    return pools_.find(pool) != pools_.end();
}
// Asks the build order from the settings, not the loaded files: a scene that has a file but is not
// listed there gives false.
bool Content::hasScene(std::string_view scene) const {
    for (auto& s : sceneOrder_)
        if (s == scene) return true;
    return false;
}
// The index is the place in the settings' list, from 0; -1 means an unknown layer, so test for it
// before using the result as an index.
int Content::sortingLayerIndex(const std::string& name) const {
    for (size_t i = 0; i < sortingLayers_.size(); ++i)
        if (sortingLayers_[i] == name) return static_cast<int>(i);
    return -1;
}
// A value of another type, such as a number, gives the fallback just as a missing key does. The
// is_object() test covers settings that were never read or hold something else.
std::string Content::setting(const std::string& key, const std::string& fallback) const {
    if (settings_.is_object() && settings_.contains(key) && settings_[key].is_string())
        return settings_[key].get<std::string>();
    return fallback;
}
// The names come out sorted, as they are the keys of a std::map, and no tree is decoded to list
// them.
std::vector<std::string> Content::templateNames() const {
    std::vector<std::string> out;
    for (auto& [n, j] : templates_) out.push_back(n);
    return out;
}

}  // namespace engine
