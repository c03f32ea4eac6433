#pragma once

#include <string>

namespace engine {

struct AnimatorController;
struct AudioClip;
struct SpriteAsset;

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
