#pragma once
// The tutorial's screen: a text box with its label and two tap prompts, one over each half of
// the screen. The step behaviours drive it through the screen manager's lookup by type.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/BaseUIScreen.h"

namespace game {

class Screen_Tutorial : public BaseUIScreen {
public:
    /// The text box, shown and hidden as a whole.
    engine::Ref<engine::RectTransform> tutorialTextBoxTransform;
    engine::Ref<engine::Label> tutorialText;
    engine::Ref<engine::ParticleSystem> tapScreenPrompt_L;
    engine::Ref<engine::ParticleSystem> tapScreenPrompt_R;

    /// Shows the text box with `message`.
    void SetText_Tutorial(std::string message);
    /// Hides the text box and empties its text.
    void ClearTutorialText();
    void StopTapScreenPrompts();
    void PlayTapScreenL();
    void PlayTapScreenR();
    void SetTapScreenPromptLPosition(const glm::vec3& position);
    void SetTapScreenPromptRPosition(const glm::vec3& position);
    void SetPosition_Tutorial(const glm::vec3& position);
    /// First activation: stops both prompts and empties the text (the box keeps its visibility).
    void Init();

    /// The text the box shows now; empty while the box is hidden.
    std::string ShownText() const;

    void OnScreenEnabled() override {}
    void OnScreenDisabled() override {}

    void Start() override;

private:
    bool initialised_ = false;
};

}  // namespace game
