#pragma once
// Builds the in-run HUD and the tutorial into the scene being built (or the active scene).
//
// Call it after the world (BuildWorld) and after the scene's ScreenManager exist: it takes the
// tutorial's two spawner objects from the world ("Grid_Collectibles" and "ObstacleSpawner"),
// registers Screen_Gameplay and Screen_Tutorial with the scene's ScreenManager (making one when
// the scene has none) and hides them, and has the scene's SceneWrapper (made when there is none)
// open the HUD when the scene starts. The tutorial controller opens its own screen.
//
// Objects made, by name:
//   "HUDCanvas"        a screen canvas of the kit (content/ui/Kit.h), its "SafeArea" holding
//     "Screen_Gameplay"  with "img_leftLimiter", "img_rightLimiter", "HeartContainer" (hearts
//                        "PlayerUIHeart" with "img_filledHeart"), "HeatBar" (fill
//                        "HeatBarFill"), "lbl_heat", "btn_pause", "lbl_score",
//                        "img_scoreMultiplierTimer" (with its "img_ringTrack"),
//                        "lbl_scoreMultiplier" and "AIShipIndicator" with its arrow "img_aiArrow"
//   "TutorialCanvas"   a screen canvas drawn over the HUD, holding
//     "Screen_Tutorial"  with "TutorialTextBox" (label "lbl_tutorial"), "TapPrompt_L",
//                        "TapPrompt_R" and one "TutorialPos_<step>" marker per step with a
//                        display position
//   "TutorialManager"  the controller, with the step machine on its child "TutorialSteps"
//
// The tutorial's texts and times come from tutorial.json in `dataFolder` (the source tree's
// assets/data by default). When the file is bad nothing is built: the message, naming the file
// and the field, is logged as an error and the call returns false.

#include <filesystem>

namespace game::content {

bool BuildHudAndTutorial();
bool BuildHudAndTutorial(const std::filesystem::path& dataFolder);

}  // namespace game::content
