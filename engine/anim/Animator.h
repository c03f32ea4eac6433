#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/content/Assets.h"
#include "engine/core/Names.h"
#include "engine/scene/Component.h"

namespace engine {

struct OpInfo;
class GameObject;

/// Plays an animation controller on its object: one state at a time, flags and triggers,
/// transitions, keyed child transforms, child activation, sprite and colour keys, and events
/// that call operations by name on the components of the animated object.
///
/// Re-enabling the object starts over from the entry state with cleared parameters, and every
/// property a clip keys goes back to its resting value when a state that does not key it begins.
class Animator final : public Component {
public:
    ControllerRef controller;
    float speed = 1;

    /// Flags and triggers share one set of parameters: setting a flag by its trigger name (or
    /// firing a trigger named like a flag) is allowed. A name the controller lacks does nothing;
    /// in a development run it is an error in the log (once per animator and name).
    void setBool(AnimParam name, bool value);
    void setTrigger(AnimParam name);
    void resetTrigger(AnimParam name);
    [[nodiscard]] bool getBool(AnimParam name) const;

    [[nodiscard]] const std::string& currentState() const;
    /// Seconds into the current state's clip.
    [[nodiscard]] float stateTime() const { return time_; }
    /// Jumps to a state now.
    void play(const std::string& state);

    /// One animation step: transitions, then time, events and keys.
    void advance(float deltaTime);

    /// A hit-stop: the animation stands still, as it is, for the next `seconds` of the time it is
    /// advanced by (game time), then goes on from there. Triggers set meanwhile wait. A longer
    /// hold extends a shorter one; holds do not add up.
    void hold(float seconds);
    /// True while a hold lasts; what moves the object should stand still too.
    [[nodiscard]] bool held() const { return holdLeft_ > 0; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Checks that events name operations of the object's components and tracks name children.
    static void check(Animator& a, LoadContext& ctx, const std::string& where);

private:
    struct Binding {
        GameObject* target = nullptr;
        const KeyTrack* track = nullptr;
    };
    struct Rest {
        GameObject* target;
        KeyTrack::Property property;
        float value;
        const SpriteAsset* sprite;
        Color color;
    };
    void enter(int state);
    void applyKeys(float t);
    /// A keyed colour mixed with the resting one by the animation system's colour strength.
    [[nodiscard]] Color softened(const GameObject& target, Color keyed) const;
    void fireEvents(float from, float to, bool inclusiveFrom);
    void callOp(const std::string& op);
    [[nodiscard]] const AnimationClip* clip() const;
    /// The parameter's index, or -1 (reported in a development run).
    [[nodiscard]] int parameter(AnimParam name) const;
    void restoreUnkeyed(const AnimationClip* next);
    void captureRest();
    /// The object a track of a clip animates (resolved once, at Awake).
    [[nodiscard]] GameObject* target(size_t clip, size_t track) const;

    std::vector<bool> params_;
    int state_ = -1;
    float time_ = 0;
    float holdLeft_ = 0;
    bool finished_ = false;
    std::vector<Rest> rest_;
    std::vector<std::vector<Ref<GameObject>>> targets_;  // [clip][track]
    mutable std::vector<std::string> reportedUnknown_;
};

/// Advances every enabled animator once per frame.
class AnimationSystem {
public:
    void add(Animator& a);
    void remove(Animator& a);
    void step(float deltaTime);

    /// How strongly colour keys tint what they key: 1 as keyed; less mixes each keyed colour
    /// with the object's resting one (softer flashes for a player who asks for less motion).
    /// Alpha is always as keyed, so fades still end where they should.
    void setColorKeyStrength(float strength) { colorKeyStrength_ = strength; }
    [[nodiscard]] float colorKeyStrength() const { return colorKeyStrength_; }

private:
    std::vector<Animator*> animators_;
    float colorKeyStrength_ = 1;
};

}  // namespace engine
