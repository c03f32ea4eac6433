/*
 * Holds the fixed lists of bindable keys and pad buttons, and turns their names into numbers and
 * into text for the player. code() and name() are inverses over whichever list they are given, so
 * a number means something only together with its list. The labels are for display alone: code()
 * looks up engine names and gives 0 for a label such as "LB".
 */
#include "engine/input/KeyNames.h"

#include <algorithm>
#include <map>

namespace engine::bindable {

const std::vector<std::string>& keys() {
    // The names the window reports keys by (SDL's scancode names).
    static const std::vector<std::string> kKeys = [] {
        // The order of these blocks fixes the codes: A to Z are 1 to 26, the digits 27 to 36, Left
        // to CapsLock 37 to 68, the keypad digits 69 to 78 and the other keypad keys 79 to 84. A
        // key added to any block but the last would shift every code after it, and saved bindings
        // would then name other keys.
        std::vector<std::string> k;
        for (char c = 'A'; c <= 'Z'; ++c) k.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) k.emplace_back(1, c);
        for (const char* n :
             {"Left",     "Right",     "Up",         "Down",        "Space",     "Return",
              "Tab",      "Backspace", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl",
              "Left Alt", "Right Alt", "-",          "=",           "[",         "]",
              "\\",       ";",         "'",          "`",           ",",         ".",
              "/",        "Insert",    "Delete",     "Home",        "End",       "PageUp",
              "PageDown", "CapsLock"})
            k.emplace_back(n);
        for (char c = '0'; c <= '9'; ++c) k.push_back(std::string("Keypad ") + c);
        for (const char* n :
             {"Keypad Enter", "Keypad +", "Keypad -", "Keypad *", "Keypad /", "Keypad ."})
            k.emplace_back(n);
        // F1 to F10 take 85 to 94, and F12 follows directly as 95. Putting F11 back in its natural
        // place would move F12. New keys belong after this loop.
        for (int f = 1; f <= 12; ++f)
            if (f != 11) k.push_back("F" + std::to_string(f));
        return k;
    }();
    return kKeys;
}

const std::vector<std::string>& padButtons() {
    // Codes run from 1 for A to 12 for RightStick. Guide is a logical button of the mapper but has
    // no code here.
    static const std::vector<std::string> kButtons = {"A",
                                                      "B",
                                                      "X",
                                                      "Y",
                                                      "LeftShoulder",
                                                      "RightShoulder",
                                                      "LeftTrigger",
                                                      "RightTrigger",
                                                      "Start",
                                                      "Back",
                                                      "LeftStick",
                                                      "RightStick"};
    return kButtons;
}

// Zero is free to mean "not in the list" because the first entry has code 1. Upper and lower case
// differ, so "a" is not found in keys().
int code(const std::vector<std::string>& list, const std::string& name) {
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
}

// The range is checked while code is still signed, so 0 and negative numbers give "" instead of
// wrapping to a huge index. With keys(), 3 gives "C" and 96 gives "".
std::string name(const std::vector<std::string>& list, int code) {
    return code >= 1 && code <= static_cast<int>(list.size()) ? list[static_cast<size_t>(code - 1)]
                                                              : std::string();
}

// The table is tried first, then the keypad prefix, and any other name is returned as it is.
// Escape has a label here although it cannot be bound.
std::string keyLabel(const std::string& key) {
    static const std::map<std::string, std::string> kLabels = {{"Left", "\u2190"},
                                                               {"Right", "\u2192"},
                                                               {"Up", "\u2191"},
                                                               {"Down", "\u2193"},
                                                               {"Return", "Enter"},
                                                               {"Backspace", "Back"},
                                                               {"Left Shift", "L-Shift"},
                                                               {"Right Shift", "R-Shift"},
                                                               {"Left Ctrl", "L-Ctrl"},
                                                               {"Right Ctrl", "R-Ctrl"},
                                                               {"Left Alt", "L-Alt"},
                                                               {"Right Alt", "R-Alt"},
                                                               {"Escape", "Esc"},
                                                               {"Delete", "Del"},
                                                               {"Insert", "Ins"},
                                                               {"PageUp", "PgUp"},
                                                               {"PageDown", "PgDn"},
                                                               {"CapsLock", "Caps"},
                                                               {"Keypad Enter", "Num Enter"}};
    if (auto it = kLabels.find(key); it != kLabels.end()) return it->second;
    // The prefix, with its space, is 7 characters long: "Keypad +" becomes "Num +".
    if (key.rfind("Keypad ", 0) == 0) return "Num " + key.substr(7);
    return key;
}

// Covers the four directions too, although padButtons() leaves them out. Names without an entry,
// such as "A" or "Start", are shown unchanged.
std::string padLabel(const std::string& button) {
    static const std::map<std::string, std::string> kLabels = {
        {"LeftShoulder", "LB"}, {"RightShoulder", "RB"}, {"LeftTrigger", "LT"},
        {"RightTrigger", "RT"}, {"LeftStick", "L3"},     {"RightStick", "R3"},
        {"Left", "\u25c0"},     {"Right", "\u25b6"},     {"Up", "\u25b2"},
        {"Down", "\u25bc"}};
    auto it = kLabels.find(button);
    return it == kLabels.end() ? button : it->second;
}

}  // namespace engine::bindable
