#pragma once
// Registers the rival's four action nodes with the engine's behaviour graphs under their graph
// names ("Avoid Obstacles", "Get Collectibles", "AI Attack Mode", "AI Collectible Behavior").
// Call before loading a graph that names them; calling again is harmless.

namespace game {

void RegisterRivalActions();

}  // namespace game
