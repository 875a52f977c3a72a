/*
 * Moves the rival each frame in a fixed order: depth, strafing, then heat. The strafing step
 * corrects the ship's steering target by the lane rules, smooths it into a steering factor, and
 * uses that factor both to move x and to bank the model. Each smoother keeps its velocity in its
 * own field between frames, so the fields must not be shared.
 */
#include "gameplay/ships/NP_State_Move.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"
#include "gameplay/ships/NP_StateManager.h"
#include "gameplay/ships/NonPlayableSpaceship.h"

namespace game {

void NP_State_Move::OnEnter(NP_StateManager& manager) {
    NP_BaseState::OnEnter(manager);
    NonPlayableSpaceship* ship = nps.get();
    if (!ship) return;
    // Starting at the present depth keeps the ship from drifting until the routine draws its first
    // target.
    targetZ = ship->transform().position().z;
    // The routine loops for as long as the manager exists, so the handle is kept for OnExit;
    // otherwise each respawn would add another loop.
    forwardRoutine = ship->StartCoroutine(ship->RandomForwardMovement(engine::Ref(&manager)));
}

void NP_State_Move::OnExit(NP_StateManager& manager) {
    (void)manager;
    if (NonPlayableSpaceship* ship = nps.get(); ship && forwardRoutine.IsRunning())
        ship->StopCoroutine(forwardRoutine);
    forwardRoutine = {};
}

void NP_State_Move::OnUpdate(NP_StateManager& manager) {
    (void)manager;
    MoveForwardBack();
    StrafeMovement();
    // Heat comes last because reaching the maximum can switch the machine to death.
    if (NonPlayableSpaceship* ship = nps.get()) ship->AddBurnOut();
}

void NP_State_Move::MoveForwardBack() {
    NonPlayableSpaceship* ship = nps.get();
    if (!ship) return;
    engine::Transform& t = ship->transform();
    glm::vec3 p = t.position();
    p.z = engine::Mathf::SmoothDamp(p.z, targetZ, zVelocity, kDepthSmoothTime,
                                    engine::Time::deltaTime);
    t.SetPosition(p);
}

void NP_State_Move::StrafeMovement() {
    NonPlayableSpaceship* ship = nps.get();
    if (!ship) return;
    const float dt = engine::Time::deltaTime;
    const float m = ship->minMaxDistance;
    engine::Transform& t = ship->transform();
    glm::vec3 p = t.position();

    if (!ship->isAvoiding) {
        // With m = 100 the threshold is 80: at x = 85 the target becomes -1, replacing whatever
        // was written before.
        const float a = kBoundaryFraction * m;
        if (p.x < -a) {
            engine::log::Debug("AI Reached left Boundary Threshold");
            ship->targetStrafeInput = 1.f;
        } else if (p.x > a) {
            engine::log::Debug("AI Reached right Boundary Threshold");
            ship->targetStrafeInput = -1.f;
        }
    }
    // This also holds while avoiding, when the boundary rule above is skipped.
    if ((p.x <= -m && ship->targetStrafeInput < 0.f) || (p.x >= m && ship->targetStrafeInput > 0.f))
        ship->targetStrafeInput = 0.f;

    const float smooth = ship->isAvoiding ? kAvoidSteeringSmoothTime : kSteeringSmoothTime;
    strafingInputFactor = engine::Mathf::SmoothDamp(strafingInputFactor, ship->targetStrafeInput,
                                                    strafingVelocity, smooth, dt);
    p.x += strafingInputFactor * ship->strafeSpeed * dt;
    // The smoothed factor can still point outwards after its target is zeroed, so x needs this
    // clamp as well.
    p.x = std::clamp(p.x, -m, m);
    t.SetPosition(p);

    // A steering factor of 0.5 aims for 0.5 x -52 = -26 degrees.
    currentZ = engine::Mathf::SmoothDamp(currentZ, strafingInputFactor * kBankPerInput, zStrafeVel,
                                         kBankSmoothTime, dt);
    if (engine::Transform* model = ship->spaceshipModel.get()) {
        model->SetRotation(
            glm::angleAxis(currentZ * engine::Mathf::Deg2Rad, glm::vec3(0.f, 0.f, 1.f)));
    }
}

}  // namespace game
