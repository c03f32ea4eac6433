#pragma once

#include "engine/content/Assets.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Plays one clip at a time. play() restarts: it cuts off whatever this source was playing,
/// while other sources keep going.
class AudioSource final : public Component {
public:
    ClipRef clip;
    bool loop = false;
    bool playOnAwake = false;
    /// Sounds from where its object stands in the main camera's view: left of the centre to the
    /// left, right to the right (placed as each play starts). Otherwise in the middle.
    bool spatial = false;

    /// Where a sound at this world point is heard: the point's place across the main camera's
    /// view, -1 at its left edge to 1 at its right, narrowed so nothing sits in one ear alone.
    static float panAt(Engine& engine, Vec3 world);

    void play();
    /// Plays as play() does, heard from `world` (placed across the view as a spatial source is)
    /// wherever the source itself stands.
    void playFrom(Vec3 world);
    void stop();
    [[nodiscard]] bool isPlaying() const;
    /// How many times play() ran (tests read it to see restarts).
    [[nodiscard]] int playCount() const { return playCount_; }

    void Awake() override;
    void OnDisable() override;

private:
    void start(float pan);

    int voice_ = -1;
    int playCount_ = 0;
};

}  // namespace engine
