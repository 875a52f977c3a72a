#pragma once
// The look of a ship model: a procedural low-poly ship for each registry ship, plus a glowing
// exhaust plume behind each of its engines.
//
//   engine::GameObject& model = ...;   // the ship model's root, built by its template
//   AddShipVisuals(model, ship.shipID);
//
// The mesh of ship n is made once per app from a seed of its own and kept in the MeshLibrary as
// "ship:n", so every copy (player, rival, hangar preview) shares it; the same ship always looks
// the same, and different ships look different. Everything goes on children named "Visual..."
// with no collider and no tag, after the model's own children. The ship points along +z and is
// scaled to about the size of the player ship's trigger (80 x 40 x 120).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ProceduralShipMesh.h"
#include "engine/ui/Color.h"

namespace game::content {

/// Length along z the ship mesh is scaled to, and the widest and tallest it may be.
inline constexpr float kShipVisualLength = 120.f;
inline constexpr float kShipVisualMaxWidth = 120.f;
inline constexpr float kShipVisualMaxHeight = 60.f;

/// The MeshLibrary name of ship `shipId`'s mesh: "ship:<id>".
std::string ShipMeshName(int shipId);
/// The seed the mesh of ship `shipId` is made from.
uint32_t ShipMeshSeed(int shipId);
/// The shape parameters of ship `shipId`.
engine::ProceduralShipMesh::Params ShipMeshParams(int shipId);
/// The colours of ship `shipId`'s material slots (hull, wings, canopy, exhaust).
std::vector<engine::Color> ShipColors(int shipId);

/// Adds ship `shipId`'s mesh to the current app's MeshLibrary unless it is there already, and
/// gives its name.
std::string RegisterShipMesh(int shipId);

/// Gives the ship model `model` its mesh ("Visual_Ship") and an exhaust plume per engine
/// ("Visual_Exhaust_0", ...).
void AddShipVisuals(engine::GameObject& model, int shipId);

}  // namespace game::content
