#pragma once

#include "engine/content/Assets.h"
#include "engine/scene/Component.h"

namespace engine {

/// Plays one clip at a time. play() restarts: it cuts off whatever this source was playing,
/// while other sources keep going.
class AudioSource final : public Component {
public:
    ClipRef clip;
    bool loop = false;
    bool playOnAwake = false;

    void play();
    void stop();
    [[nodiscard]] bool isPlaying() const;
    /// How many times play() ran (tests read it to see restarts).
    [[nodiscard]] int playCount() const { return playCount_; }

    void Awake() override;
    void OnDisable() override;

private:
    int voice_ = -1;
    int playCount_ = 0;
};

}  // namespace engine
