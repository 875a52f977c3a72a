/*
 * Drives the tutorial's text box, its label and the two tap prompts for the tutorial steps and
 * their controller. Each call checks the references it uses and skips those that are not set, so a
 * screen wired only in part still does the rest. Showing text switches the box on, and clearing
 * switches it off and blanks the label.
 */
#include "gameplay/tutorial/Screen_Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void Screen_Tutorial::SetText_Tutorial(std::string message) {
    if (tutorialTextBoxTransform) tutorialTextBoxTransform->gameObject().SetActive(true);
    if (tutorialText) tutorialText->SetText(std::move(message));
}

void Screen_Tutorial::ClearTutorialText() {
    if (tutorialTextBoxTransform) tutorialTextBoxTransform->gameObject().SetActive(false);
    if (tutorialText) tutorialText->SetText("");
}

void Screen_Tutorial::StopTapScreenPrompts() {
    if (tapScreenPrompt_L) tapScreenPrompt_L->Stop();
    if (tapScreenPrompt_R) tapScreenPrompt_R->Stop();
}

void Screen_Tutorial::PlayTapScreenL() {
    if (tapScreenPrompt_L) tapScreenPrompt_L->Play();
}

void Screen_Tutorial::PlayTapScreenR() {
    if (tapScreenPrompt_R) tapScreenPrompt_R->Play();
}

void Screen_Tutorial::SetTapScreenPromptLPosition(const glm::vec3& position) {
    if (tapScreenPrompt_L) tapScreenPrompt_L->transform().SetPosition(position);
}

void Screen_Tutorial::SetTapScreenPromptRPosition(const glm::vec3& position) {
    if (tapScreenPrompt_R) tapScreenPrompt_R->transform().SetPosition(position);
}

void Screen_Tutorial::SetPosition_Tutorial(const glm::vec3& position) {
    if (tutorialTextBoxTransform) tutorialTextBoxTransform->SetPosition(position);
}

void Screen_Tutorial::Init() {
    StopTapScreenPrompts();
    if (tutorialText) tutorialText->SetText("");
}

// Tests activeInHierarchy, so a box hidden by an inactive parent also yields an empty string, as
// does a missing box or label.
std::string Screen_Tutorial::ShownText() const {
    if (!tutorialTextBoxTransform || !tutorialText) return {};
    if (!tutorialTextBoxTransform->gameObject().activeInHierarchy()) return {};
    return tutorialText->text();
}

void Screen_Tutorial::Start() {
    // Runs Init only once; a repeat would stop prompts and blank text that a step has already put
    // up.
    if (initialised_) return;
    initialised_ = true;
    Init();
}

}  // namespace game
