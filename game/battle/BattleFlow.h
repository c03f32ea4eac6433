#pragma once

#include <cstdint>
#include <optional>

namespace game {

/// Where one battle stands. The controller's `isWin`, `isWaitToWin` and the time scale are
/// read off this (flagsOf); only GameController::apply moves it.
enum class BattleState : std::uint8_t {
    Intro,       ///< the stage intro plays; the fight waits for it
    Fighting,    ///< the fight runs
    Paused,      ///< the pause panel is open
    BossBeaten,  ///< the boss fell; the deaths still to come decide the victory
    Winning,     ///< the quota is reached and the victory sequence plays
    Won,         ///< the victory stands with time stopped: the win panel is open, or a panel
                 ///< was already open when the last deaths came in (then nothing presents it)
    Falling,     ///< the fighter fell; the lost panel follows
    Lost,        ///< the lost panel is open
    Leaving,     ///< a leave button reset the battle; the next scene loads at the frame's end
    LeavingWon,  ///< the same, after a victory (the victory stays decided)
};
constexpr int kBattleStateCount = 10;

/// What moves a battle from one state to another.
enum class BattleEvent : std::uint8_t {
    IntroEnded,      ///< the stage intro's animation released the fight
    PausePressed,    ///< the pause button
    ResumePressed,   ///< the pause panel's resume button
    BossFell,        ///< a boss's killing hit
    QuotaReached,    ///< the death that completes the quota
    FighterFell,     ///< the fighter's fatal hit
    WinPanelShown,   ///< the victory sequence opens the win panel
    LostPanelShown,  ///< the fighter's death became final
    Left,            ///< a leave button resets the battle before the scene changes
};
constexpr int kBattleEventCount = 9;

/// What the rest of the battle reads off a state.
struct BattleFlags {
    bool isWin;         ///< the fight is stopped
    bool isWaitToWin;   ///< the victory is decided
    bool clockStopped;  ///< game time stands still (time scale 0)
};

[[nodiscard]] BattleFlags flagsOf(BattleState s);

/// One of the battle's flags as a field: it reads as a bool, always the flag of the state the
/// battle is in, and cannot be assigned, so nothing but a move of the state changes it.
class BattleFlag {
public:
    BattleFlag(const BattleState& state, bool BattleFlags::*which)
        : state_(&state), which_(which) {}
    BattleFlag(const BattleFlag&) = delete;
    BattleFlag& operator=(const BattleFlag&) = delete;

    // Implicit, so that it reads like the bool it stands for.
    operator bool() const { return flagsOf(*state_).*which_; }

private:
    const BattleState* state_;
    bool BattleFlags::*which_;
};

/// The state an event leads to: the same state when the event is a press that the state
/// refuses (pausing during the intro), nothing when the event cannot happen in that state.
[[nodiscard]] std::optional<BattleState> nextState(BattleState s, BattleEvent e);

[[nodiscard]] const char* nameOf(BattleState s);
[[nodiscard]] const char* nameOf(BattleEvent e);

}  // namespace game
