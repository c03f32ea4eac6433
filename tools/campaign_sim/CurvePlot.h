#pragma once

#include <string>
#include <vector>

#include "tools/campaign_sim/CampaignRun.h"

namespace campaign {

/// The campaign's curve as a PNG: for each level the game time its winning battle took (the
/// median over the runs, a line from the fastest to the slowest, the boss's part on top), a red
/// dot over it for every lost try in any run, and the gems the winning battle picked up.
void plotCampaign(const std::vector<std::vector<BattleRecord>>& runs, int lastLevel,
                  const std::string& path);

}  // namespace campaign
