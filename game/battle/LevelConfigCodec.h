#pragma once

#include "engine/content/FieldCodec.h"
#include "game/battle/LevelConfig.h"

namespace engine {

/// A world of the level table. In content either "levels/2" (entry 2 of the data table
/// content/data/levels.json, whose "worlds" array holds the entries) or an inline
/// {"levels": [{...}, ...]}. Every row needs all eight numbers.
template <>
struct FieldCodec<game::LevelConfig> {
    static void read(const nlohmann::json& j, game::LevelConfig& out, LoadContext& ctx,
                     const std::string& where);
};

}  // namespace engine
