// A binding is saved as its key's place in engine::bindable's lists: the places never move.
#include <gtest/gtest.h>

#include "engine/input/KeyNames.h"

namespace {

namespace bindable = engine::bindable;

// Saved codes count from 1, so A is 1 and F is 6, and 0 is left over to mean a key that cannot be
// bound.
TEST(BindableKeys, SavedCodesKeepTheirKeysAndTheKeysKeptForTheGameAreNotAmongThem) {
    struct Saved {
        const char* key;
        int code;
    };
    for (const Saved& s : {Saved{"A", 1}, Saved{"F", 6}, Saved{"0", 27}, Saved{"Left", 37},
                           Saved{"Space", 41}, Saved{"Keypad 4", 73}, Saved{"F12", 95}}) {
        // The lookup is checked both ways, from name to code and back, so an entry that moved in
        // the list fails here.
        EXPECT_EQ(bindable::code(bindable::keys(), s.key), s.code) << s.key;
        EXPECT_EQ(bindable::name(bindable::keys(), s.code), s.key);
    }
    // The controller has a numbering of its own: code 1 is A in both lists, but 5 is F's neighbour
    // E's place on neither promise, only LeftShoulder here.
    for (const Saved& s : {Saved{"A", 1}, Saved{"Y", 4}, Saved{"LeftShoulder", 5},
                           Saved{"RightTrigger", 8}, Saved{"Start", 9}, Saved{"RightStick", 12}})
        EXPECT_EQ(bindable::code(bindable::padButtons(), s.key), s.code) << s.key;
    // Escape is the back key, F11 full screen; the pad's directions walk and move the focus.
    for (const char* kept : {"Escape", "F11", "AC Back"})
        EXPECT_EQ(bindable::code(bindable::keys(), kept), 0) << kept;
    // Left is refused only as a pad direction; the keyboard's Left is code 37 above.
    for (const char* kept : {"Left", "Up", "Guide"})
        EXPECT_EQ(bindable::code(bindable::padButtons(), kept), 0) << kept;
    // Codes outside the list, below or beyond it, give an empty name.
    EXPECT_EQ(bindable::name(bindable::keys(), 0), "");
    EXPECT_EQ(bindable::name(bindable::keys(), 1000), "");
}

// Names without a label of their own, such as J and X, come back unchanged.
TEST(BindableKeys, LabelsReadAsOnTheKeysAndTheController) {
    EXPECT_EQ(bindable::keyLabel("Left"), "\u2190");
    EXPECT_EQ(bindable::keyLabel("Return"), "Enter");
    EXPECT_EQ(bindable::keyLabel("Keypad 7"), "Num 7");
    EXPECT_EQ(bindable::keyLabel("J"), "J");
    EXPECT_EQ(bindable::padLabel("LeftShoulder"), "LB");
    EXPECT_EQ(bindable::padLabel("RightTrigger"), "RT");
    EXPECT_EQ(bindable::padLabel("X"), "X");
}

}  // namespace
