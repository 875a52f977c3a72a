#pragma once
// The global volume slider: sets the engine's listener volume (engine::AudioListener), the
// master over music and effects, and keeps it under "musicVolume" (1 when absent, stored at the
// first start). The slider's change event is bound to ChangeVolume while the component is
// enabled, so setting the slider's value, by the player or by Load, applies and stores it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace game {

class SoundManager : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> volumeSlider;

    /// Sets the slider to the decimal under "musicVolume" (0 when absent).
    void Load();
    /// Stores the slider's value under "musicVolume".
    void Save();
    /// Sets the listener volume to the slider's value, then Save().
    void ChangeVolume();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    int listenerId_ = 0;
    engine::Ref<engine::Slider> boundSlider_;
};

}  // namespace game
