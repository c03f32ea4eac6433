/*
 * Turns a reward type's name in JSON content into its enum value, matching case exactly; anything
 * else is reported to the load context and leaves the output unchanged.
 */
#include "game/monetization/ButtonRewardDiamondCodec.h"

#include <string>

#include "engine/content/LoadContext.h"

namespace engine {

void FieldCodec<game::ButtonRewardDiamond::RewardType>::read(
    const nlohmann::json& j, game::ButtonRewardDiamond::RewardType& out, LoadContext& ctx,
    const std::string& where) {
    using T = game::ButtonRewardDiamond::RewardType;
    // Checked first because get<std::string> throws on a JSON value of another type.
    const std::string name = j.is_string() ? j.get<std::string>() : "";
    if (name == "Inter")
        out = T::Inter;
    else if (name == "Video")
        out = T::Video;
    else if (name == "OffWall")
        out = T::OffWall;
    else
        ctx.error(where, "a reward type is \"Inter\", \"Video\" or \"OffWall\"");
}

}  // namespace engine
