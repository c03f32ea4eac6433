/*
 * Turns content JSON into a world of level rows. A string is resolved to an entry of a data table,
 * anything else is taken as an inline world, and both end in the same world and row readers.
 * Problems are reported to the load context with a path that grows at each step down. Faults in
 * the overall shape stop the read, while faults in single columns or counts are reported and
 * reading goes on, so one load can list several.
 */
#include "game/battle/LevelConfigCodec.h"

#include <cstdlib>

#include "engine/content/Content.h"

namespace engine {

using nlohmann::json;

namespace {

void readRow(const json& j, game::LevelElement& row, LoadContext& ctx, const std::string& where) {
    if (!j.is_object()) {
        ctx.error(where, "expected a level row (object)");
        return;
    }
    struct Column {
        const char* name;
        int game::LevelElement::*member;
    };
    // Pairs each JSON key with its member, so the reading loop and the unknown-key check below
    // share one list.
    static const Column columns[] = {
        {"totalMeleeEnemy", &game::LevelElement::totalMeleeEnemy},
        {"totalGunEnemy", &game::LevelElement::totalGunEnemy},
        {"enemyDamage", &game::LevelElement::enemyDamage},
        {"enemyMeleeHp", &game::LevelElement::enemyMeleeHp},
        {"enemyGunHp", &game::LevelElement::enemyGunHp},
        {"bossDamage", &game::LevelElement::bossDamage},
        {"bossSkillDamage", &game::LevelElement::bossSkillDamage},
        {"bossHp", &game::LevelElement::bossHp},
    };
    for (const Column& c : columns) {
        auto it = j.find(c.name);
        // A missing column leaves the row's default in place.
        if (it == j.end())
            ctx.error(where, std::string("missing \"") + c.name + "\"");
        else
            FieldCodec<int>::read(*it, row.*c.member, ctx, where + "/" + c.name);
    }
    // The reverse check catches misspelt keys: "bossHP" is reported as unknown, and "bossHp" as
    // missing.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const Column& c : columns) known = known || it.key() == c.name;
        if (!known) ctx.error(where + "/" + it.key(), "unknown level column");
    }
    // The opening wave always puts four melee and one gun enemy on the field.
    if (row.totalMeleeEnemy < 4 || row.totalGunEnemy < 1)
        ctx.error(where, "a level needs at least 4 melee and 1 gun enemy");
}

void readWorld(const json& j, game::LevelConfig& out, LoadContext& ctx, const std::string& where) {
    // The object test comes first because only an object can be searched by key.
    auto levels = j.is_object() ? j.find("levels") : j.end();
    if (!j.is_object() || levels == j.end() || !levels->is_array()) {
        ctx.error(where, "expected {\"levels\": [ten level rows]}");
        return;
    }
    if (levels->size() != 10) ctx.error(where + "/levels", "a world holds ten levels");
    // Replaces earlier rows with defaults and sizes the list by the data, so a wrong count still
    // gets every row checked.
    out.levels.assign(levels->size(), {});
    for (size_t i = 0; i < levels->size(); ++i)
        readRow((*levels)[i], out.levels[i], ctx, where + "/levels/" + std::to_string(i));
}

}  // namespace

void FieldCodec<game::LevelConfig>::read(const json& j, game::LevelConfig& out, LoadContext& ctx,
                                         const std::string& where) {
    if (!j.is_string()) {
        readWorld(j, out, ctx, where);
        return;
    }
    // "table/entry": an entry of the "worlds" array of content/data/<table>.json.
    const std::string ref = j.get<std::string>();
    // Splits at the last slash: "a/b/3" gives table "a/b" and entry 3. Without a slash the digits
    // stay empty and the reference is refused below.
    const auto slash = ref.rfind('/');
    const std::string table = slash == std::string::npos ? ref : ref.substr(0, slash);
    char* end = nullptr;
    const std::string digits = slash == std::string::npos ? "" : ref.substr(slash + 1);
    const long entry = std::strtol(digits.c_str(), &end, 10);
    // *end is non-zero when text follows the number, as in "levels/2x".
    if (digits.empty() || *end || entry < 0) {
        ctx.error(where, "expected \"table/entry\", e.g. \"levels/0\"");
        return;
    }
    const json* data = ctx.content().data(table);
    if (!data) {
        ctx.error(where, "no data table \"" + table + "\"");
        return;
    }
    auto worlds = data->is_object() ? data->find("worlds") : data->end();
    if (!data->is_object() || worlds == data->end() || !worlds->is_array()) {
        ctx.error(where, "data table \"" + table + "\" has no \"worlds\" array");
        return;
    }
    // Negative entries were refused above, so the cast cannot wrap.
    if (static_cast<size_t>(entry) >= worlds->size()) {
        ctx.error(where, "data table \"" + table + "\" has " + std::to_string(worlds->size()) +
                             " worlds, no entry " + std::to_string(entry));
        return;
    }
    // What is wrong inside the table is the table's: its own file and place.
    LoadContext::InDataFile in(ctx, "data/" + table + ".json", where);
    // The path restarts at the table's root: a fault in the fourth row of "levels/2" is placed
    // under "/worlds/2/levels/3".
    readWorld((*worlds)[static_cast<size_t>(entry)], out, ctx, "/worlds/" + std::to_string(entry));
}

}  // namespace engine
