/*
 * Plays the logo's fade as two tweens that follow each other and then loads the next scene. The
 * fade-out is created only when the first sequence completes, so SwitchToMainMenu is reached from
 * the end of that second tween, or directly when there is no logo.
 */
#include "frontend/screens/Screen_Splash.h"

#include "engine/core/GameObject.h"
#include "engine//core/SceneManager.h"
#include "engine/fx/Tweens.h"
#include "foundation/OrvanFlarnScene.h"

namespace game {

namespace {

engine::Tween FadeAlpha(engine::Image& logo, float to, float duration) {
    // Getter and setter share this Ref and test it, so a tween step after the image is gone reads
    // 0 and writes nothing.
    engine::Ref<engine::Image> ref(&logo);
    return engine::Tweens::To([ref] { return ref ? ref->color().a : 0.f; },
                              [ref](float a) {
                                  if (ref) ref->SetAlpha(a);
                              },
                              to, duration)
        .SetTarget(logo);
}

}  // namespace

void Screen_Splash::FadeLogoTween() {
    engine::Image* logo = Vell_Logo.get();
    // With no image there is no tween whose end could load the scene, so it is loaded here.
    if (!logo) {
        SwitchToMainMenu();
        return;
    }
    logo->SetAlpha(0.f);
    engine::Ref<Screen_Splash> self(this);
    logoTweenSequence = engine::Tweens::Sequence();
    logoTweenSequence.AppendInterval(StartInterval)
        .Append(FadeAlpha(*logo, 1.f, fadeInDuration))
        .SetLink(*this)
        .OnComplete([self] {
            Screen_Splash* splash = self.get();
            if (!splash || !splash->Vell_Logo) return;
            // The durations are read now, so values changed during the fade-in still count.
            FadeAlpha(*splash->Vell_Logo, 0.f, splash->fadeOutDuration)
                .SetDelay(splash->displayDuration)
                .SetLink(*splash)
                .OnComplete([self] {
                    if (Screen_Splash* s = self.get()) s->SwitchToMainMenu();
                });
        });
}

void Screen_Splash::SwitchToMainMenu() {
    engine::SceneManager::LoadScene(static_cast<int>(OrvanFlarnScene::Loading));
}

}  // namespace game
