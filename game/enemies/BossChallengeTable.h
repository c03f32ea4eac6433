#pragma once

#include <string>
#include <vector>

#include "engine/content/FieldCodec.h"

namespace game {

/// The ten bosses in campaign order (content/data/bosses.json): the one name each goes by (on the
/// battle's banner and bar and on the challenge list) and the gems its challenge win pays.
struct BossChallengeTable {
    struct Boss {
        std::string name;
        int prize = 0;
    };
    std::vector<Boss> bosses;

    /// Slot 1 to 10; nullptr outside.
    [[nodiscard]] const Boss* slot(int number) const {
        if (number < 1 || number > static_cast<int>(bosses.size())) return nullptr;
        return &bosses[static_cast<size_t>(number - 1)];
    }
};

}  // namespace game

namespace engine {

/// The name of a data table ("bosses") whose "bosses" list holds ten
/// {"name": text, "prize": gems} rows.
template <>
struct FieldCodec<game::BossChallengeTable> {
    static void read(const nlohmann::json& j, game::BossChallengeTable& out, LoadContext& ctx,
                     const std::string& where);
};

}  // namespace engine
