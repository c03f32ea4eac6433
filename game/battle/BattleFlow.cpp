#include "game/battle/BattleFlow.h"

namespace game {

namespace {

int indexOf(BattleState s) {
    return static_cast<int>(s);
}

//                                  isWin  isWaitToWin  clockStopped
constexpr BattleFlags kFlags[kBattleStateCount] = {
    {true, false, false},   // Intro
    {false, false, false},  // Fighting
    {false, false, true},   // Paused
    {false, true, false},   // BossBeaten
    {true, true, false},    // Winning
    {true, true, true},     // Won
    {true, false, false},   // Falling
    {true, false, true},    // Lost
    {false, false, true},   // Leaving
    {false, true, true},    // LeavingWon
};

constexpr const char* kStateNames[kBattleStateCount] = {
    "intro", "fighting", "paused", "boss beaten", "winning",
    "won",   "falling",  "lost",   "leaving",     "leaving won"};

constexpr const char* kEventNames[kBattleEventCount] = {
    "intro ended",  "pause pressed",   "resume pressed",   "boss fell", "quota reached",
    "fighter fell", "win panel shown", "lost panel shown", "left"};

}  // namespace

BattleFlags flagsOf(BattleState s) {
    return kFlags[indexOf(s)];
}

std::optional<BattleState> nextState(BattleState s, BattleEvent e) {
    using S = BattleState;
    using E = BattleEvent;
    // Every death counts, whatever the battle is doing: enemies cleared away after the loss
    // or on leaving the pause panel can still complete the quota. With time stopped then,
    // the victory never gets to present itself.
    if (e == E::QuotaReached) {
        switch (s) {
            case S::Intro:
            case S::Fighting:
            case S::BossBeaten:
            case S::Falling:
                return S::Winning;
            case S::Paused:
            case S::Lost:
                return S::Won;
            default:
                return std::nullopt;
        }
    }
    // A pause press is refused, not wrong, whenever the fight is not running.
    if (e == E::PausePressed) return s == S::Fighting ? S::Paused : s;

    switch (s) {
        case S::Intro:
            if (e == E::IntroEnded) return S::Fighting;
            break;
        case S::Fighting:
            if (e == E::ResumePressed) return s;
            if (e == E::BossFell) return S::BossBeaten;
            if (e == E::FighterFell) return S::Falling;
            break;
        case S::Paused:
            if (e == E::ResumePressed) return S::Fighting;
            if (e == E::Left) return S::Leaving;
            break;
        case S::BossBeaten:
            if (e == E::BossFell) return s;
            break;
        case S::Winning:
            if (e == E::WinPanelShown) return S::Won;
            // The fighter fell just before the last deaths: its lost panel still comes.
            if (e == E::LostPanelShown) return S::Won;
            break;
        case S::Won:
            if (e == E::Left) return S::LeavingWon;
            break;
        case S::Falling:
            if (e == E::LostPanelShown) return S::Lost;
            break;
        case S::Lost:
            if (e == E::Left) return S::Leaving;
            break;
        case S::Leaving:
        case S::LeavingWon:
            if (e == E::Left) return s;  // a second leave button in the same frame
            break;
    }
    return std::nullopt;
}

const char* nameOf(BattleState s) {
    return kStateNames[indexOf(s)];
}

const char* nameOf(BattleEvent e) {
    return kEventNames[static_cast<int>(e)];
}

}  // namespace game
