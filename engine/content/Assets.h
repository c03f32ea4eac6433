#pragma once

#include <string>

#include "engine/backend/AudioBackend.h"

namespace engine {

struct SpriteAsset;
struct AnimatorController;

/// A sound effect or music loop, synthesized from its recipe when content loads.
struct AudioClip {
    std::string name;
    PcmBuffer pcm;
    bool loop = false;
    int handle = -1;  ///< the audio backend's clip, -1 when there is no device
    [[nodiscard]] float length() const { return pcm.seconds(); }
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
