#pragma once
// Scene 0's logo: made transparent, then after StartInterval seconds faded in, held for
// displayDuration and faded out, after which scene 1 loads. With the defaults the logo is
// invisible for 1 s, fades in over 0.5 s, stays 0.5 s and fades out over 0.5 s: scene 1 loads
// 2.5 s (scaled time) after the splash first became active.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/TweenSequence.h"
#include "engine/ui/Image.h"

namespace game {

class Screen_Splash : public engine::Behaviour {
public:
    engine::Ref<engine::Image> Vell_Logo;
    float StartInterval = 1.f;
    float fadeInDuration = 0.5f;
    float fadeOutDuration = 0.5f;
    float displayDuration = 0.5f;
    /// Runs the start interval and the fade-in.
    engine::TweenSequence logoTweenSequence;

    void Start() override { FadeLogoTween(); }

    void FadeLogoTween();
    /// Loads scene 1 (Loading).
    void SwitchToMainMenu();
};

}  // namespace game
