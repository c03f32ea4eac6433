#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/backend/AudioBackend.h"

namespace engine {

struct SpriteAsset;
struct AnimatorController;

/// A sound effect or music loop. Its recipe is checked when content loads; the samples are
/// synthesized later (while the splash shows, or at first use) and only for a real device.
struct AudioClip {
    std::string name;
    nlohmann::json recipe;
    bool loop = false;
    mutable PcmBuffer pcm;  ///< emptied once the device holds the clip
    mutable bool ready = false;  ///< synthesized and on the device (or no device wants it)
    mutable int handle = -1;     ///< the audio backend's clip, -1 when there is none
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
