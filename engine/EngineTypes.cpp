/*
 * Fills a registry with the engine's built-in component types, tying a text name to each type and
 * to those of its members that can be reached by name. Each entry is one chained statement: add
 * names the type, field binds a data member, op binds a method that can be called by name, and
 * validate attaches the type's own check. No component is created here, since pointers to members
 * need no object. The entries don't refer to one another, so one can be changed without touching
 * the rest.
 */
#include "engine/EngineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/content/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRelay.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Widgets.h"

namespace engine {

// Has to run on r before anything looks these names up in it. The strings are separate from the
// C++ identifiers: renaming a member breaks the build here, while changing a string compiles and
// silently changes the name that lookups must use.
void registerEngineTypes(Registry& r) {
    r.add<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingLayer", &SpriteRenderer::sortingLayer)
        .field("order", &SpriteRenderer::order)
        .field("size", &SpriteRenderer::size)
        .validate(&SpriteRenderer::check);
    // No validate in this chain, so this entry gives the registry no check for the type's values.
    r.add<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize)
        .field("aspect", &Camera::aspect)
        .field("background", &Camera::background);
    r.add<Collider2D>("Collider2D")
        .field("offset", &Collider2D::offset)
        .field("size", &Collider2D::size);
    // onContact is bound as a field, so it is a value stored on the component, not an operation
    // like those of AudioSource.
    r.add<ContactRelay>("ContactRelay")
        .field("tags", &ContactRelay::tags)
        .field("onContact", &ContactRelay::onContact)
        .field("oncePerActivation", &ContactRelay::oncePerActivation)
        .validate(&ContactRelay::check);
    r.add<Rigidbody2D>("Rigidbody2D").field("velocity", &Rigidbody2D::velocity);
    r.add<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .validate(&Animator::check);
    // The one entry with operations: Play and Stop are capitalised names bound to the lower-case
    // methods play and stop.
    r.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatial", &AudioSource::spatial)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
    r.add<MusicPlayer>("MusicPlayer").field("clip", &MusicPlayer::clip);
    r.add<Canvas>("Canvas").field("sortOrder", &Canvas::sortOrder);
    r.add<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("size", &Image::size)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod)
        .validate(&Image::check);
    r.add<Text>("Text")
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("size", &Text::size)
        .field("align", &Text::align)
        .field("outline", &Text::outline)
        .field("bold", &Text::bold)
        .validate(&Text::check);
    // The step bound here is the slider's own member, distinct from Engine::step.
    r.add<Slider>("Slider")
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value)
        .field("size", &Slider::size)
        .field("backColor", &Slider::backColor)
        .field("fillColor", &Slider::fillColor)
        .field("fillSprite", &Slider::fillSprite)
        .field("handleSprite", &Slider::handleSprite)
        .field("handleSize", &Slider::handleSize)
        .field("interactable", &Slider::interactable)
        .field("step", &Slider::step)
        .field("onValueChanged", &Slider::onValueChanged);
    // onPress, onRelease and onClick are three separate fields, so each can be set without the
    // others.
    r.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("disabledColor", &Button::disabledColor)
        .field("disabledSprite", &Button::disabledSprite)
        .field("size", &Button::size)
        .field("onPress", &Button::onPress)
        .field("onRelease", &Button::onRelease)
        .field("onClick", &Button::onClick)
        .field("key", &Button::key)
        .field("altKeys", &Button::altKeys)
        .field("pad", &Button::pad)
        .field("autoFocus", &Button::autoFocus)
        .field("focusable", &Button::focusable)
        .validate(&Button::check);
    r.add<InputHint>("InputHint")
        .field("keyboard", &InputHint::keyboard)
        .field("gamepad", &InputHint::gamepad)
        .field("touch", &InputHint::touch);
    r.add<Anchor>("Anchor").field("edge", &Anchor::edge).validate(&Anchor::check);
}

}  // namespace engine
