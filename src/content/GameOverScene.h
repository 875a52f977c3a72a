#pragma once
// Scene 5: "GameOverCanvas" holding "Screen_GameOver" with the labels "lbl_currentscore",
// "lbl_PlayerHighScore", "lbl_PlayerDistance" and the buttons "btn_Retry" (gameplay again) and
// "btn_MainMenu"; the scene's ScreenManager and a SceneWrapper that opens the screen.

namespace game::content {

void BuildGameOverScene();

}  // namespace game::content
