#pragma once

#include <cmath>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/LoadContext.h"
#include "engine/core/Math.h"

namespace engine {

struct SpriteAsset;

/// Keys of one animated property of one child, sorted by time.
struct KeyTrack {
    enum class Property { PositionX, PositionY, Rotation, ScaleX, ScaleY, Active, Sprite, Color };
    std::string path;  ///< child below the animated object ("" = the object itself)
    Property property = Property::PositionX;
    std::vector<float> times;
    std::vector<float> values;                ///< numbers, and 0/1 for Active
    std::vector<const SpriteAsset*> sprites;  ///< Sprite tracks
    std::vector<Color> colors;                ///< Color tracks
    /// A rotation track that turns a whole circle or more: its target spins.
    [[nodiscard]] bool spins() const {
        return property == Property::Rotation && values.size() > 1 &&
               std::abs(values.back() - values.front()) >= 360.f - 1e-3f;
    }
};

struct AnimationEvent {
    float time = 0;
    std::string op;  ///< operation called on the animated object's components
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<KeyTrack> tracks;
    std::vector<AnimationEvent> events;  ///< sorted by time
};

struct AnimatorCondition {
    std::string parameter;
    bool trigger = false;  ///< true: fires when the parameter is set, and consumes it
    bool value = true;     ///< for flag conditions: the value required
};

struct AnimatorTransition {
    int from = -1;  ///< -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool atEnd = false;      ///< only once the source clip has played to its end
    bool allowSelf = false;  ///< an any-state transition may restart its own target
};

struct AnimatorState {
    std::string name;
    int clip = -1;
    float speed = 1;
};

/// States, clips, parameters and transitions, loaded from content/animations/<name>.json.
struct AnimatorController {
    std::string name;
    std::vector<std::string> parameters;  ///< flags and triggers share one namespace
    std::vector<bool> parameterIsTrigger;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int entry = 0;

    [[nodiscard]] int parameterIndex(std::string_view n) const;
    [[nodiscard]] int stateIndex(const std::string& n) const;

    /// Reads a controller; errors go to ctx with their JSON place.
    static bool parse(const nlohmann::json& j, AnimatorController& out, LoadContext& ctx);
};

}  // namespace engine
