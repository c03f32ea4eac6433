#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct SpriteAsset;

/// One thing that happened at the window since the last poll. Positions are window pixels, y down.
struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerUp,
        PointerMove,
        Quit,
        FocusLost,
        FocusGained,
        GamepadButtonDown,  ///< key: the controller's button ("A", "DpadLeft", ...)
        GamepadButtonUp,
        GamepadAxis,   ///< key: the axis ("LeftX", "LeftTrigger", ...), value: -1..1
        GamepadAdded,  ///< key: the controller's name
        GamepadRemoved,
    };
    Type type = Type::Quit;
    /// Key name as the engine spells it: "A", "D", "Escape", "Space", "Left", "F11", "1"...
    /// Gamepad events name their button or axis here.
    std::string key;
    /// 0 is the mouse; touches are 1 + finger index.
    int pointerId = 0;
    Vec2 position;
    /// Gamepad events: the axis position, and which controller (stable while it stays plugged).
    float value = 0;
    int device = 0;

    [[nodiscard]] static InputEvent gamepadButton(const std::string& button, bool down,
                                                  int device = 0) {
        InputEvent e;
        e.type = down ? Type::GamepadButtonDown : Type::GamepadButtonUp;
        e.key = button;
        e.device = device;
        return e;
    }
    [[nodiscard]] static InputEvent gamepadAxis(const std::string& axis, float value,
                                                int device = 0) {
        InputEvent e;
        e.type = Type::GamepadAxis;
        e.key = axis;
        e.value = value;
        e.device = device;
        return e;
    }
};

/// How one sprite is drawn, in window pixels (y down).
struct SpriteDraw {
    Rect dst;               ///< centre and size on screen
    float rotationDeg = 0;  ///< clockwise on screen
    bool flipX = false;
    bool flipY = false;
    Color tint;
    /// Part of the sprite to show, as fractions of its width and height (image fill).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    /// Spinning: its angle changes all the time, so a backend may draw it from copies turned
    /// ahead at a set of angles.
    bool spinning = false;
};

enum class TextAlign { Left, Center, Right };

struct TextDraw {
    Rect box;  ///< window pixels; text is centred vertically in it
    float pixelSize = 16;
    Color color;
    TextAlign align = TextAlign::Center;
    bool bold = true;
    /// A dark outline keeps text readable over busy art.
    bool outline = false;
};

/// The window, its renderer and its events. A null implementation serves headless runs.
class VideoBackend {
public:
    virtual ~VideoBackend() = default;

    [[nodiscard]] virtual bool headless() const = 0;
    /// Appends what happened since the last call.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    /// Drawable size in pixels.
    [[nodiscard]] virtual Vec2 outputSize() const = 0;
    /// Refreshes a second of the display the window is on; 0 when unknown (headless too).
    [[nodiscard]] virtual float refreshRate() const { return 0; }
    /// Frames drawn and sent to the screen so far. A frame that would draw just what the screen
    /// already shows is neither (a menu at rest).
    [[nodiscard]] virtual long framesShown() const { return 0; }

    /// Starts making what drawing the sprite at about this size will need, off the frame loop (a
    /// screen about to show). Without largeToo, art that takes long to make is left out.
    /// Headless: nothing.
    virtual void prepareSprite(const SpriteAsset& sprite, Vec2 pixelSize, bool largeToo = true) {
        (void)sprite;
        (void)pixelSize;
        (void)largeToo;
    }
    /// Everything asked for by prepareSprite is made.
    [[nodiscard]] virtual bool spritesPrepared() const { return true; }
    /// The frame about to be drawn will draw the sprite at about this size: small art never made
    /// at that size may start now, so that several are made at once.
    virtual void aboutToDraw(const SpriteAsset& sprite, Vec2 pixelSize) {
        (void)sprite;
        (void)pixelSize;
    }

    virtual void beginFrame(Color clear) = 0;
    virtual void drawSprite(const SpriteAsset& sprite, const SpriteDraw& draw) = 0;
    virtual void fillRect(const Rect& px, Color color) = 0;
    virtual void drawText(std::string_view utf8, const TextDraw& draw) = 0;
    /// Clip subsequent draws to this rectangle (the letterboxed view); an empty size clears it.
    virtual void setClip(const Rect& px) = 0;
    virtual void endFrame() = 0;

    /// Saves the last finished frame as PNG. Returns false and sets error on failure.
    virtual bool saveScreenshot(const std::string& path, std::string& error) = 0;
    virtual void setFullscreen(bool on) = 0;
    /// False where the game always fills the screen (phones): no full-screen choice to offer.
    [[nodiscard]] virtual bool supportsWindowed() const { return true; }
    [[nodiscard]] virtual bool fullscreen() const = 0;
    /// Opens a web page with the platform's browser; headless runs only log it.
    virtual void openURL(const std::string& url) = 0;
    /// Shakes what the player holds, at strength 0 to 1 for `seconds`: the rumble of every
    /// gamepad plugged in and, in a browser, the phone's vibration. A new call replaces one still
    /// running. Nothing happens where there is neither.
    virtual void rumble(float strength, float seconds) {
        (void)strength;
        (void)seconds;
    }
};

}  // namespace engine
