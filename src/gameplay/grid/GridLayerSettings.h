#pragma once
// The settings of one grid layer that come from the data (assets/data/world.json, one object per
// layer under "layers"): the streamer (BaseGridManager) is made of them, and the world's reader
// reads them by the names ForEachField gives, so a setting is declared once, here. The defaults
// apply where the data gives none. The layer's templates (objectList) are not among them: the
// data names them, the streamer holds the templates themselves.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {

struct GridLayerSettings {
    /// Cells in the row.
    int32_t numberOfGrids = 10;
    /// Size of every cell.
    glm::vec3 gridAreaSize{20.f, 20.f, 20.f};
    /// Gap along z between one cell and the next.
    float gridSpacing = 0.f;
    /// x, y: the lane of the cells made at start; z: where the first cell's near edge lies.
    glm::vec3 startOffset{0.f};
    /// Centre recycled cells on the player's current x and y instead of the lane.
    bool followPlayerPosition = false;
    /// 1-based position in the row of the trigger cell; at least 1.
    int32_t triggerRespawn = 3;
    /// Cells recycled per trigger; expected below triggerRespawn, or the player's own cell goes
    /// too.
    int32_t gridsToRespawn = 2;
    /// Objects placed per cell by SpawnObject.
    int32_t objectsPerGrid = 1;
    /// Height of objects placed at a cell's centre, and of random positions without allowYSpawn.
    float objectYOffset = 0.f;
    /// Seed the shared random generator with randomSeed when the layer wakes. The generator is
    /// shared by every random choice, so the last layer to wake sets the sequence.
    bool useSeed = true;
    int32_t randomSeed = 12345;
    /// Random positions take a random height inside the cell; otherwise objectYOffset.
    bool allowYSpawn = false;
    /// Every placement gets a random uniform scale and a random rotation.
    bool randomizeSpawnTransform = false;
    /// Least and greatest uniform scale.
    glm::vec2 randomScaleRange{0.f};
    /// Least and greatest angle in degrees, for each of the three Euler angles.
    glm::vec2 randomRotationRange{0.f};
    /// Factor applied to x and z before sampling the noise.
    float noiseScale = 0.1f;
    /// A random position passes the noise test when the noise exceeds this.
    float noiseThreshold = 0.5f;
    /// x: least distance a new position keeps from every obstacle of the cell; y: greatest
    /// distance allowed to the nearest one, when the cell has any.
    glm::vec2 minMaxDistance{0.f};

    /// Calls visit(name, field) for every setting, in declared order; the names are the data's
    /// keys. `Self` is GridLayerSettings or const GridLayerSettings.
    template <class Self, class Visit>
    static void ForEachField(Self& s, Visit&& visit) {
        visit("numberOfGrids", s.numberOfGrids);
        visit("gridAreaSize", s.gridAreaSize);
        visit("gridSpacing", s.gridSpacing);
        visit("startOffset", s.startOffset);
        visit("followPlayerPosition", s.followPlayerPosition);
        visit("triggerRespawn", s.triggerRespawn);
        visit("gridsToRespawn", s.gridsToRespawn);
        visit("objectsPerGrid", s.objectsPerGrid);
        visit("objectYOffset", s.objectYOffset);
        visit("useSeed", s.useSeed);
        visit("randomSeed", s.randomSeed);
        visit("allowYSpawn", s.allowYSpawn);
        visit("randomizeSpawnTransform", s.randomizeSpawnTransform);
        visit("randomScaleRange", s.randomScaleRange);
        visit("randomRotationRange", s.randomRotationRange);
        visit("noiseScale", s.noiseScale);
        visit("noiseThreshold", s.noiseThreshold);
        visit("minMaxDistance", s.minMaxDistance);
    }
};

}  // namespace game
