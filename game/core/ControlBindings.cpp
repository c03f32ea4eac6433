/*
 * Resolves which key and pad button each battle action answers to. The content's table gives the
 * actions and their defaults, and the preferences hold the player's choices as numeric codes,
 * where 0 stands for the default. Reads go through bound(), changes through bind(), which swaps
 * names between actions so that a choice does not take a name twice. parse() serves both the
 * running game and the content check, and revision_ rises with each accepted change or reset.
 */
#include "game/core/ControlBindings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/LoadContext.h"
#include "engine/input/KeyNames.h"
#include "engine/prefs/PrefStore.h"

namespace game {

namespace {

constexpr const char* kTable = "controls";

std::string keyPref(const std::string& id) {
    return "Key_" + id;
}
std::string padPref(const std::string& id) {
    return "Pad_" + id;
}

/// The table, read again only when the content's differs from the one read last.
const std::vector<ControlAction>& table(const engine::Content& content) {
    // Kept across calls: actions() and action() hand out references and pointers into this list,
    // which hold only until a different table is read.
    static nlohmann::json readFrom;
    static std::vector<ControlAction> actions;
    const nlohmann::json* j = content.data(kTable);
    if (!j) {
        // Forgetting the old table makes the same one count as new when it comes back, so the
        // cleared list is filled again.
        readFrom = nullptr;
        actions.clear();
    } else if (*j != readFrom) {
        readFrom = *j;
        std::vector<std::string> problems;
        actions = ControlBindings::parse(*j, problems);
        // One problem anywhere empties the whole list, so the game has either a fully valid table
        // or no actions at all.
        if (!problems.empty()) actions.clear();
    }
    return actions;
}

/// What is bound now: the saved choice, else the default.
std::string bound(engine::Engine& e, const ControlAction& a, bool pad) {
    const auto& list = pad ? engine::bindable::padButtons() : engine::bindable::keys();
    // A missing preference reads as 0, and a code without a name in the list gives an empty
    // string; both fall back to the table's default.
    const std::string saved = engine::bindable::name(
        list, e.prefs().getInt(engine::PrefKey(pad ? padPref(a.id) : keyPref(a.id)), 0));
    return saved.empty() ? (pad ? a.pad : a.key) : saved;
}

// Refuses before anything is written: an unknown action, a name that is not in the list, or a pad
// button that is fixed.
bool bind(engine::Engine& e, const std::string& id, const std::string& name, bool pad) {
    const ControlAction* a = ControlBindings::action(e, id);
    const auto& list = pad ? engine::bindable::padButtons() : engine::bindable::keys();
    const int code = engine::bindable::code(list, name);
    if (!a || code == 0 || (pad && a->padFixed)) return false;
    // Must be read before the writes below. If one action has J and another K, giving K to the
    // first writes J for the second, then K for the first.
    const std::string old = bound(e, *a, pad);
    // The action that has the name now takes this one's old one: both are written together.
    e.prefs().transaction([&] {
        // An action with a fixed pad button is passed over and keeps it, even when it is the
        // button asked for.
        for (const ControlAction& other : ControlBindings::actions(e))
            if (other.id != id && !(pad && other.padFixed) && bound(e, other, pad) == name) {
                const std::string pref = pad ? padPref(other.id) : keyPref(other.id);
                e.prefs().setInt(engine::PrefKey(pref), engine::bindable::code(list, old));
            }
        e.prefs().setInt(engine::PrefKey(pad ? padPref(id) : keyPref(id)), code);
        return true;
    });
    return true;
}

}  // namespace

const std::vector<ControlAction>& ControlBindings::actions(engine::Engine& e) {
    return table(e.content());
}

// Null for an unknown id. The pointer leads into the shared list, so look it up again instead of
// keeping it.
const ControlAction* ControlBindings::action(engine::Engine& e, const std::string& id) {
    for (const ControlAction& a : actions(e))
        if (a.id == id) return &a;
    return nullptr;
}

std::string ControlBindings::key(engine::Engine& e, const std::string& id) {
    const ControlAction* a = action(e, id);
    return a ? bound(e, *a, false) : std::string();
}

std::string ControlBindings::pad(engine::Engine& e, const std::string& id) {
    const ControlAction* a = action(e, id);
    return a ? bound(e, *a, true) : std::string();
}

// Gives the action's extra keys minus those in use as a main key, so a key the player has bound
// elsewhere does not trigger two actions.
std::vector<std::string> ControlBindings::altKeys(engine::Engine& e, const std::string& id) {
    const ControlAction* a = action(e, id);
    if (!a) return {};
    std::vector<std::string> taken;
    // The action itself is included: once its main key is one of its own extra keys, that key is
    // not listed a second time.
    for (const ControlAction& other : actions(e)) taken.push_back(bound(e, other, false));
    std::vector<std::string> out;
    for (const std::string& k : a->altKeys)
        if (std::find(taken.begin(), taken.end(), k) == taken.end()) out.push_back(k);
    return out;
}

// The revision moves only when the binding was accepted.
bool ControlBindings::setKey(engine::Engine& e, const std::string& id, const std::string& key) {
    if (!bind(e, id, key, false)) return false;
    ++revision_;
    return true;
}

bool ControlBindings::setPad(engine::Engine& e, const std::string& id, const std::string& button) {
    if (!bind(e, id, button, true)) return false;
    ++revision_;
    return true;
}

void ControlBindings::reset(engine::Engine& e) {
    // One transaction covers all the writes. Only preferences that exist are set to 0, so a reset
    // adds no new entries to the save.
    e.prefs().transaction([&] {
        for (const ControlAction& a : actions(e)) {
            // A missing key reads as the default; the store has no removal, so write it.
            for (bool pad : {false, true}) {
                const std::string pref = pad ? padPref(a.id) : keyPref(a.id);
                if (e.prefs().hasKey(engine::PrefKey(pref)))
                    e.prefs().setInt(engine::PrefKey(pref), 0);
            }
        }
        return true;
    });
    ++revision_;
}

// Collects problems instead of stopping at the first, and returns the rows it could read even when
// they have some; the caller decides what to do with them.
std::vector<ControlAction> ControlBindings::parse(const nlohmann::json& table,
                                                  std::vector<std::string>& problems) {
    std::vector<ControlAction> out;
    const auto* list = table.is_object() && table.contains("actions") ? &table["actions"] : nullptr;
    if (!list || !list->is_array() || list->empty()) {
        problems.push_back("needs \"actions\": a list of the battle's actions");
        return out;
    }
    // A missing field and one that is not a string both read as empty, which the checks below then
    // report.
    auto text = [](const nlohmann::json& j, const char* field) {
        return j.contains(field) && j[field].is_string() ? j[field].get<std::string>()
                                                         : std::string();
    };
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& j = (*list)[i];
        const std::string where = "/actions/" + std::to_string(i);
        if (!j.is_object()) {
            problems.push_back(where + ": an action is {\"id\", \"name\", \"key\", \"pad\"}");
            continue;
        }
        ControlAction a;
        a.id = text(j, "id");
        a.name = text(j, "name");
        a.key = text(j, "key");
        a.pad = text(j, "pad");
        a.padFixed = j.value("padFixed", false);
        if (j.contains("altKeys") && j["altKeys"].is_array())
            for (auto& k : j["altKeys"])
                if (k.is_string()) a.altKeys.push_back(k.get<std::string>());
        if (a.id.empty() || a.name.empty())
            problems.push_back(where + ": an action needs an \"id\" and a \"name\"");
        if (engine::bindable::code(engine::bindable::keys(), a.key) == 0)
            problems.push_back(where + "/key: \"" + a.key + "\" is not a key a player may bind");
        // A fixed button may be one outside the bindable list, since the player cannot change it.
        if (!a.padFixed && engine::bindable::code(engine::bindable::padButtons(), a.pad) == 0)
            problems.push_back(where + "/pad: \"" + a.pad +
                               "\" is not a pad button a player may bind");
        // Compares with earlier rows only, so a clash is reported once per pair, at the later row:
        // if rows 0 and 2 share a key, the message starts with /actions/2/key.
        for (const ControlAction& before : out) {
            if (before.id == a.id) problems.push_back(where + "/id: \"" + a.id + "\" twice");
            if (before.key == a.key)
                problems.push_back(where + "/key: \"" + a.key + "\" is " + before.id + "'s too");
            if (!a.padFixed && !before.padFixed && before.pad == a.pad)
                problems.push_back(where + "/pad: \"" + a.pad + "\" is " + before.id + "'s too");
        }
        // Kept despite any problems, so that later rows are still compared with it.
        out.push_back(std::move(a));
    }
    return out;
}

void ControlBindings::checkAction(engine::LoadContext& ctx, const std::string& id,
                                  const std::string& where) {
    const nlohmann::json* j = ctx.content().data(kTable);
    if (!j) {
        ctx.error(where, "no data table \"controls\" (data/controls.json) lists the actions");
        return;
    }
    // A table without a usable list parses to no rows, so it ends at the last error below.
    std::vector<std::string> problems;
    const std::vector<ControlAction> all = parse(*j, problems);
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].id != id) continue;
        const std::string row = "/actions/" + std::to_string(i);
        // Reports only the problems of this action's row. The slash or colon after the number
        // keeps /actions/1 from also matching /actions/10.
        for (const std::string& p : problems)
            if (p.rfind(row + "/", 0) == 0 || p.rfind(row + ":", 0) == 0)
                ctx.error(where, "data/controls.json" + p);
        return;
    }
    ctx.error(where, "no action \"" + id + "\" in data/controls.json");
}

}  // namespace game
