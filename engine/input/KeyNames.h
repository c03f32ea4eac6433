#pragma once

#include <string>
#include <vector>

namespace engine {

/// The keys and gamepad buttons a player may bind to an action, and how they are written for
/// the player. A binding is saved as its place in these lists, so they only ever grow at
/// their ends.
namespace bindable {

/// Keyboard keys by engine name ("A", "Left", "Space", "Keypad 4", "Left Shift"). Escape (the
/// back key) and F11 (full screen) are not among them.
[[nodiscard]] const std::vector<std::string>& keys();
/// Logical gamepad buttons ("A", "LeftShoulder", "RightTrigger", ...); not the directions,
/// which walk and move the menu focus.
[[nodiscard]] const std::vector<std::string>& padButtons();

/// 1 + the name's place in the list; 0 for a name that is not in it.
[[nodiscard]] int code(const std::vector<std::string>& list, const std::string& name);
/// The name at code, or "" for a code outside the list.
[[nodiscard]] std::string name(const std::vector<std::string>& list, int code);

/// A key as the player reads it: "←" for "Left", "Enter" for "Return", "Num 4" for "Keypad 4".
[[nodiscard]] std::string keyLabel(const std::string& key);
/// A pad button as printed on most controllers: "LB" for "LeftShoulder", "RT" for
/// "RightTrigger".
[[nodiscard]] std::string padLabel(const std::string& button);

}  // namespace bindable

}  // namespace engine
