/*
 * Load only moves the slider; the listener and the stored value follow through the change event
 * bound in OnEnable.
 */
#include "foundation/SoundManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/util/Log.h"

namespace game {

namespace {
constexpr const char* kVolumeKey = "musicVolume";
}  // namespace

void SoundManager::OnEnable() {
    if (!volumeSlider) return;
    boundSlider_ = volumeSlider;
    listenerId_ = volumeSlider->onValueChanged.AddListener([this](float) { ChangeVolume(); });
}

// Unbinds from the slider that was actually bound, as volumeSlider is public and may have been
// reassigned since. Id 0 means nothing is bound.
void SoundManager::OnDisable() {
    if (boundSlider_ && listenerId_ != 0) boundSlider_->onValueChanged.RemoveListener(listenerId_);
    listenerId_ = 0;
    boundSlider_.reset();
}

void SoundManager::Start() {
    // Seeds full volume before Load, whose own fallback of 0 would otherwise start a new player in
    // silence.
    if (!engine::PlayerPrefs::HasKey(kVolumeKey)) engine::PlayerPrefs::SetFloat(kVolumeKey, 1.f);
    Load();
}

void SoundManager::Load() {
    if (!volumeSlider) {
        engine::log::Warning("SoundManager: no volume slider is set");
        return;
    }
    volumeSlider->SetValue(engine::PlayerPrefs::GetFloat(kVolumeKey, 0.f));
}

void SoundManager::Save() {
    if (!volumeSlider) return;
    engine::PlayerPrefs::SetFloat(kVolumeKey, volumeSlider->value());
}

void SoundManager::ChangeVolume() {
    if (!volumeSlider) return;
    engine::AudioListener::SetVolume(volumeSlider->value());
    Save();
}

}  // namespace game
