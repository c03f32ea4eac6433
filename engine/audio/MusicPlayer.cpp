/*
 * Hands the clip and the current time to the audio system at start.
 */
#include "engine/audio/MusicPlayer.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

void MusicPlayer::Start() {
    if (clip) engine().audio().playMusic(*clip.clip, engine().time().time);
}

}  // namespace engine
