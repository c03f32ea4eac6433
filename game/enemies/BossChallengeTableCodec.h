#pragma once

#include "engine/content/FieldCodec.h"
#include "game/enemies/BossChallengeTable.h"

namespace engine {

/// The name of a data table ("bosses") whose "bosses" list holds ten
/// {"name": text, "prize": gems} rows.
template <>
struct FieldCodec<game::BossChallengeTable> {
    static void read(const nlohmann::json& j, game::BossChallengeTable& out, LoadContext& ctx,
                     const std::string& where);
};

}  // namespace engine
