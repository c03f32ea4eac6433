#pragma once

#include <string>
#include <vector>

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
