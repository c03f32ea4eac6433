/*
 * Fills the challenge screen once, in Start, from the boss table and the stored number of the next
 * fight. Table slots count from 1 and the lists from 0, hence the + 1 in both loops.
 */
#include "game/enemies/BossChallengeBoard.h"

#include "engine/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/ContentNames.h"

namespace game {

void BossChallengeBoard::Start() {
    const int challenge = engine().prefs().getInt(keys::BossLevel, 0);
    for (size_t i = 0; i < listNames.size(); ++i)
        if (engine::Text* name = listNames[i].get())
            if (const BossChallengeTable::Boss* boss = table.slot(static_cast<int>(i) + 1))
                name->text = boss->name;
    // Bosses below the stored number are beaten: at 4, marks 1 to 3 show and the rest hide.
    for (size_t i = 0; i < beatenMarks.size(); ++i)
        if (engine::GameObject* mark = beatenMarks[i].get())
            mark->setActive(static_cast<int>(i) + 1 < challenge);
    // Past the last boss there is no slot: with ten bosses, 11 gives null, which selects the
    // closing caption, empties the prize and hides its row.
    const BossChallengeTable::Boss* next = table.slot(challenge);
    if (engine::Text* t = txtNext.get())
        t->text = next ? "BOSS " + std::to_string(challenge) + " OF " +
                             std::to_string(table.bosses.size()) + "\n" + next->name
                       : "ALL BOSSES\nBEATEN!";
    if (engine::Text* t = txtPrize.get()) t->text = next ? "+" + std::to_string(next->prize) : "";
    if (engine::GameObject* row = prizeRow.get()) row->setActive(next != nullptr);
}

}  // namespace game
