/*
 * Lets content name a button's reward type, through a FieldCodec specialization that must be
 * declared before code that uses it.
 */
#pragma once

#include "engine/content/FieldCodec.h"
#include "game/monetization/ButtonRewardDiamond.h"

namespace engine {

/// "Inter", "Video" or "OffWall".
template <>
struct FieldCodec<game::ButtonRewardDiamond::RewardType> {
    static void read(const nlohmann::json& j, game::ButtonRewardDiamond::RewardType& out,
                     LoadContext& ctx, const std::string& where);
};

}  // namespace engine
