/*
 * Static calls forwarded to the current app's AudioSystem: the getters fall back to full volume
 * and not paused when no app exists, while the setters need one.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() {
    return App::Exists() ? AudioSystem::Current().listenerVolume() : 1.f;
}

void AudioListener::SetVolume(float value) {
    AudioSystem::Current().SetListenerVolume(value);
}

bool AudioListener::pause() {
    return App::Exists() && AudioSystem::Current().listenerPaused();
}

void AudioListener::SetPause(bool paused) {
    AudioSystem::Current().SetListenerPaused(paused);
}

}  // namespace engine
