#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace game {

/// One box of the settings' keyboard or gamepad page: it shows the key (or pad button) bound to
/// an action, and a press on it waits for the next key (or pad button), which it binds. Escape
/// or a press on the other device gives up (on the gamepad page B is a button like any other),
/// and so does a wait of a few seconds with nothing pressed. A box of an action whose pad button
/// cannot change (the walk, on the stick and the d-pad) only shows it.
class BindingRow final : public engine::Component {
public:
    /// The action's id in content/data/controls.json.
    std::string action;
    /// "keyboard" or "gamepad".
    std::string device = "keyboard";
    engine::Ref<engine::Text> keyText;
    /// Optional: filled with the action's name from the table.
    engine::Ref<engine::Text> nameText;
    /// Optional: the page's line of help, which says what to press while the box waits.
    engine::Ref<engine::Text> hintText;
    float waitSeconds = 6;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Listen();

    [[nodiscard]] bool listening() const { return listening_; }

private:
    [[nodiscard]] bool pad() const { return device == "gamepad"; }
    bool take(const std::string& name, bool fromPad);
    void stop();
    void show();
    /// The box waiting for a key now: one at a time.
    static inline engine::Ref<BindingRow> listener_;
    bool listening_ = false;
    float waited_ = 0;
    int shownRevision_ = -1;
    std::string note_;
    std::string idleHint_;
};

}  // namespace game
