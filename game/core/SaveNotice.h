#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace engine {
class Engine;
}

namespace game {

/// Says on screen, in the player's words, that progress cannot be saved and why, for as long as
/// the save cannot be written; and for a few seconds after a reward could not be kept, that it
/// was not given. While it shows, it asks the save now and then whether it can be written again.
class SaveNotice final : public engine::Component {
public:
    engine::Ref<engine::GameObject> plate;  ///< shown while there is something to say
    engine::Ref<engine::Text> headline;
    /// The reason, on a line of its own; without one the headline says it all on one line.
    engine::Ref<engine::Text> detail;
    /// Switched off while the notice shows, in its place (the note or button it stands for), and
    /// back on once it goes.
    engine::Ref<engine::GameObject> hides;
    std::string headlineText = "Progress cannot be saved";
    // The reasons, as they follow the headline.
    std::string readOnly = "the save folder is read-only";
    std::string diskFull = "the disk is full";
    std::string inUse = "another copy of the game has it open";
    std::string newerVersion = "a newer version of the game made it";
    std::string writeFailed = "the save cannot be written";
    std::string refusedHeadline = "Reward not given";
    std::string refusedReason = "it could not be saved";
    float refusedSeconds = 4;

    void Update() override;

    /// A reward could not be stored: every notice says so for a while.
    static void RewardRefused(engine::Engine& engine);
    /// What it says now, on one line ("Progress cannot be saved: the disk is full."); empty when
    /// all is well.
    [[nodiscard]] std::string Line() const;

private:
    /// The headline and the reason to show now; both empty when all is well.
    [[nodiscard]] std::pair<std::string, std::string> say() const;

    bool hid_ = false;  // hides was on, and this notice switched it off

    static std::uint64_t refusedIn_;  // the serial of the engine of the last refusal
    static double refusedAt_;         // when, in its unscaled time
    static double retriedAt_;         // the last retry, shared by every notice
};

/// On a button that moves value (a purchase, a reward): it takes presses only while the save
/// can be written.
class SaveGuard final : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
