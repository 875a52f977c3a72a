#pragma once
// The per-app registry of enabled virtual cameras and camera brains. It applies every brain in
// FramePhase::AfterLateUpdate, so a camera follows whatever every Update and LateUpdate of the
// frame did to its targets and lens, and is placed before rendering.

#include <cstdint>
#include <vector>

#include "engine/core/App.h"

namespace engine {

class VirtualCamera;
class CameraBrain;

class CameraRig : public Service {
public:
    CameraRig();
    ~CameraRig() override;

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);
    uint64_t NextActivation() { return ++activations_; }

    /// The enabled virtual camera with the highest priority; of equal priorities, the one
    /// enabled last. nullptr when none is enabled.
    VirtualCamera* Live() const;
    bool IsLive(const VirtualCamera& camera) const;
    const std::vector<VirtualCamera*>& cameras() const { return cameras_; }

    /// Applies every enabled brain (the frame hook).
    void ApplyBrains();

private:
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
    /// The brains being updated: a copy kept for its capacity.
    std::vector<CameraBrain*> brainsScratch_;
    uint64_t activations_ = 0;
    int hook_ = 0;
};

}  // namespace engine
