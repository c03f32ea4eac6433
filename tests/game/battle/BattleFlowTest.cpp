#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/battle/BattleFlow.h"

using game::BattleEvent;
using game::BattleFlags;
using game::BattleState;
using game::nameOf;

namespace {

using S = BattleState;
using E = BattleEvent;
const std::optional<S> X;  // the event cannot happen in that state

const E kEvents[] = {E::IntroEnded,    E::PausePressed,   E::ResumePressed,
                     E::BossFell,      E::QuotaReached,   E::FighterFell,
                     E::WinPanelShown, E::LostPanelShown, E::Left};

/// What the flags become when an event arrives: each event writes only the flags it owns (the
/// intro and a reset clear the stop, a boss's death decides the victory, the quota decides it
/// and stops the fight, the fighter's death stops it, a panel stops time, resuming starts it).
BattleFlags written(E e, BattleFlags f) {
    switch (e) {
        case E::IntroEnded:
            f.isWin = false;
            break;
        case E::PausePressed:
        case E::WinPanelShown:
        case E::LostPanelShown:
            f.clockStopped = true;
            break;
        case E::ResumePressed:
            f.clockStopped = false;
            break;
        case E::BossFell:
            f.isWaitToWin = true;
            break;
        case E::QuotaReached:
            f.isWin = f.isWaitToWin = true;
            break;
        case E::FighterFell:
            f.isWin = true;
            break;
        case E::Left:
            f.isWin = false;
            break;
    }
    return f;
}

}  // namespace

// Each state against each event: where the battle goes, stays (a refused press) or X (cannot
// happen there: rejected and logged in development runs).
TEST(BattleFlow, TransitionTable) {
    struct Row {
        S from;
        std::optional<S> to[game::kBattleEventCount];
    };
    // IntroEnded, Pause, Resume, BossFell, Quota, FighterFell, WinPanel, LostPanel, Left
    const Row rows[] = {
        {S::Intro, {S::Fighting, S::Intro, X, X, S::Winning, X, X, X, X}},
        {S::Fighting, {X, S::Paused, S::Fighting, S::BossBeaten, S::Winning, S::Falling, X, X, X}},
        {S::Paused, {X, S::Paused, S::Fighting, X, S::Won, X, X, X, S::Leaving}},
        {S::BossBeaten, {X, S::BossBeaten, X, S::BossBeaten, S::Winning, X, X, X, X}},
        {S::Winning, {X, S::Winning, X, X, X, X, S::Won, S::Won, X}},
        {S::Won, {X, S::Won, X, X, X, X, X, X, S::LeavingWon}},
        {S::Falling, {X, S::Falling, X, X, S::Winning, X, X, S::Lost, X}},
        {S::Lost, {X, S::Lost, X, X, S::Won, X, X, X, S::Leaving}},
        {S::Leaving, {X, S::Leaving, X, X, X, X, X, X, S::Leaving}},
        {S::LeavingWon, {X, S::LeavingWon, X, X, X, X, X, X, S::LeavingWon}},
    };
    ASSERT_EQ(std::size(rows), static_cast<size_t>(game::kBattleStateCount));
    for (const Row& r : rows)
        for (int i = 0; i < game::kBattleEventCount; ++i) {
            const auto got = game::nextState(r.from, kEvents[i]);
            EXPECT_EQ(got, r.to[i]) << nameOf(r.from) << " + " << nameOf(kEvents[i]) << " gave "
                                    << (got ? nameOf(*got) : "rejected");
        }
}

// Whatever the table says, a move changes the flags only as that event is allowed to write them
// (a refused press changes nothing), so the fields every fighter, enemy and panel reads keep
// their meaning.
TEST(BattleFlow, EveryMoveWritesOnlyWhatItsEventOwns) {
    for (int s = 0; s < game::kBattleStateCount; ++s)
        for (E e : kEvents) {
            const S from = static_cast<S>(s);
            const auto to = game::nextState(from, e);
            if (!to || *to == from) continue;
            const BattleFlags want = written(e, game::flagsOf(from));
            const BattleFlags got = game::flagsOf(*to);
            SCOPED_TRACE(std::string(nameOf(from)) + " + " + nameOf(e) + " -> " + nameOf(*to));
            EXPECT_EQ(got.isWin, want.isWin);
            EXPECT_EQ(got.isWaitToWin, want.isWaitToWin);
            EXPECT_EQ(got.clockStopped, want.clockStopped);
        }
}

TEST(BattleFlow, EveryStateIsReachedFromTheIntroAndAllButTheExitsLeadOn) {
    std::set<S> seen{S::Intro};
    std::vector<S> todo{S::Intro};
    while (!todo.empty()) {
        const S s = todo.back();
        todo.pop_back();
        int onward = 0;
        for (E e : kEvents)
            if (auto to = game::nextState(s, e); to && *to != s) {
                ++onward;
                if (seen.insert(*to).second) todo.push_back(*to);
            }
        const bool exit = s == S::Leaving || s == S::LeavingWon;
        EXPECT_EQ(onward == 0, exit) << nameOf(s);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(game::kBattleStateCount));
}
