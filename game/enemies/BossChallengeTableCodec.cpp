/*
 * Reads a boss table field, which holds the name of a data table and not the rows themselves. The
 * name is resolved first, then the list's shape is checked, then each row, and problems go to the
 * load context as errors.
 */
#include "game/enemies/BossChallengeTableCodec.h"

#include "engine/content/Content.h"

namespace engine {

void FieldCodec<game::BossChallengeTable>::read(const nlohmann::json& j,
                                                game::BossChallengeTable& out, LoadContext& ctx,
                                                const std::string& where) {
    constexpr size_t kBosses = 10;
    // A field that is not text gives null here, just like an unknown name, so both end in the same
    // error.
    const nlohmann::json* table =
        j.is_string() ? ctx.content().data(j.get<std::string>()) : nullptr;
    if (!table) {
        ctx.error(where, "expected the name of a data table (content/data/<name>.json)");
        return;
    }
    // What is wrong inside the table is the table's: its own file and place.
    LoadContext::InDataFile in(ctx, "data/" + j.get<std::string>() + ".json", where);
    auto bosses = table->is_object() ? table->find("bosses") : table->end();
    // Exactly ten rows are required; nine or eleven are refused before `out` is touched.
    if (!table->is_object() || bosses == table->end() || !bosses->is_array() ||
        bosses->size() != kBosses) {
        ctx.error("/bosses", "the table needs \"bosses\": ten {\"name\", \"prize\"} rows");
        return;
    }
    out.bosses.clear();
    for (size_t i = 0; i < bosses->size(); ++i) {
        const auto& row = (*bosses)[i];
        const std::string at = "/bosses/" + std::to_string(i);
        game::BossChallengeTable::Boss boss;
        // contains() comes before row["..."], since indexing a const object by a missing key is
        // undefined in nlohmann::json. The range is tested as long long, before the narrowing to
        // int below: 5000000000 is refused, not cut down.
        if (!row.is_object() || !row.contains("name") || !row["name"].is_string() ||
            !row.contains("prize") || !row["prize"].is_number_integer() ||
            row["prize"].get<long long>() < 0 || row["prize"].get<long long>() > 1000000) {
            ctx.error(at, "a row is {\"name\": text, \"prize\": gems from 0 to 1000000}");
            // Carries on, so one load reports all the bad rows.
            continue;
        }
        boss.name = row["name"].get<std::string>();
        boss.prize = row["prize"].get<int>();
        out.bosses.push_back(std::move(boss));
    }
}

}  // namespace engine
