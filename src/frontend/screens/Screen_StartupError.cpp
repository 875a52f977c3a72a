/*
 * Joins the start-up problems into one label text, a blank line between entries, and quits the
 * application on request.
 */
#include "frontend/screens/Screen_StartupError.h"

#include "engine/device/Application.h"

namespace game {

void Screen_StartupError::SetProblems(const std::vector<std::string>& problems) {
    if (!txt_Problems) return;
    std::string text;
    for (size_t i = 0; i < problems.size() && i < kShownProblems; ++i) {
        if (!text.empty()) text += "\n\n";
        text += problems[i];
    }
    // Eight problems show the first six and then "... and 2 more"; exactly six add no such line.
    if (problems.size() > kShownProblems)
        text += "\n\n... and " + std::to_string(problems.size() - kShownProblems) +
                " more (all of them are in the log)";
    txt_Problems->SetText(text);
}

void Screen_StartupError::OnClick_Quit() {
    engine::Application::Quit();
}

}  // namespace game
