#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {
class Engine;
class LoadContext;
}  // namespace engine

namespace game {

/// One thing the player does in a battle, as content/data/controls.json lists it.
struct ControlAction {
    std::string id;    ///< "jump"
    std::string name;  ///< "Jump", as the settings show it
    std::string key;   ///< the keyboard key it starts on ("K")
    /// Further keys that also do it ("Space"), unless another action takes one as its own.
    std::vector<std::string> altKeys;
    std::string pad;  ///< the gamepad button it starts on ("A")
    /// Walking stays on the stick and the d-pad: its pad button cannot be changed.
    bool padFixed = false;
};

/// Which key and which gamepad button does each action of the battle, as the player has chosen
/// them in the settings, saved as "Key_" and "Pad_" with the action's id (the place of the
/// key in engine::bindable's lists). An action nobody has rebound uses its default. Every
/// action has its own key and its own button: binding one that another action has swaps the two.
class ControlBindings {
public:
    /// The actions in content order; empty when the content has no table (the content check
    /// reports a broken one).
    [[nodiscard]] static const std::vector<ControlAction>& actions(engine::Engine& e);
    [[nodiscard]] static const ControlAction* action(engine::Engine& e, const std::string& id);

    [[nodiscard]] static std::string key(engine::Engine& e, const std::string& id);
    [[nodiscard]] static std::string pad(engine::Engine& e, const std::string& id);
    /// The action's further keys that no action has taken as its own key.
    [[nodiscard]] static std::vector<std::string> altKeys(engine::Engine& e, const std::string& id);

    /// Binds a key (or a pad button) to an action and saves it; the action that had it gets
    /// this one's old one. False, changing nothing, for a name that cannot be bound.
    static bool setKey(engine::Engine& e, const std::string& id, const std::string& key);
    static bool setPad(engine::Engine& e, const std::string& id, const std::string& button);
    /// Every action back to its default key and button.
    static void reset(engine::Engine& e);

    /// Counts every change, so that what shows a binding can tell it is out of date.
    [[nodiscard]] static int revision() { return revision_; }

    /// Reads the table; problems (with their place in the file) go to problems.
    static std::vector<ControlAction> parse(const nlohmann::json& table,
                                            std::vector<std::string>& problems);
    /// For a component that names an action: reports at `where` an action the content's table
    /// lacks, and the problems of the action's own row.
    static void checkAction(engine::LoadContext& ctx, const std::string& id,
                            const std::string& where);

private:
    static inline int revision_ = 0;
};

}  // namespace game
