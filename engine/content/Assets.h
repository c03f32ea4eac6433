#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/backend/AudioBackend.h"

namespace engine {

struct SpriteAsset;
struct AnimatorController;

/// A sound effect or music loop. Its recipe is checked when content loads; the samples are
/// made later, on the workers, and only for a real device (see AudioSystem).
struct AudioClip {
    std::string name;
    nlohmann::json recipe;
    bool loop = false;
};

/// Designer links to assets. Each is checked when content loads and never empty afterwards
/// unless the field was left out.
struct TemplateRef {
    std::string name;
    [[nodiscard]] explicit operator bool() const { return !name.empty(); }
};
struct SpriteRef {
    const SpriteAsset* asset = nullptr;
    [[nodiscard]] explicit operator bool() const { return asset != nullptr; }
};
struct ClipRef {
    const AudioClip* clip = nullptr;
    [[nodiscard]] explicit operator bool() const { return clip != nullptr; }
};
struct ControllerRef {
    const AnimatorController* controller = nullptr;
    [[nodiscard]] explicit operator bool() const { return controller != nullptr; }
};

}  // namespace engine
