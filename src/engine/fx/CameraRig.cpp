/*
 * Keeps the lists of enabled virtual cameras and brains, picks the live camera and runs the brains
 * from a frame hook. Both lists hold plain pointers that the rig does not own, so a component must
 * be removed before it is destroyed. Adding twice or removing something absent changes nothing.
 */
#include "engine/fx/CameraRig.h"

#include <algorithm>

#include "engine/fx/CameraBrain.h"
#include "engine/fx/VirtualCamera.h"

namespace engine {

CameraRig::CameraRig() {
    hook_ = App::Current().AddHook(FramePhase::AfterLateUpdate, [this] { ApplyBrains(); });
}

CameraRig::~CameraRig() {
    // The hook's lambda captures this, so it must not outlive the rig.
    if (App::Exists()) App::Current().RemoveHook(hook_);
}

void CameraRig::Add(VirtualCamera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
        cameras_.push_back(&camera);
}

void CameraRig::Remove(VirtualCamera& camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
}

void CameraRig::Add(CameraBrain& brain) {
    if (std::find(brains_.begin(), brains_.end(), &brain) == brains_.end())
        brains_.push_back(&brain);
}

void CameraRig::Remove(CameraBrain& brain) {
    brains_.erase(std::remove(brains_.begin(), brains_.end(), &brain), brains_.end());
}

VirtualCamera* CameraRig::Live() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras_) {
        // Ties go to the larger activation serial, whatever the list order: priorities 10, 10 and
        // 5 with serials 3, 4 and 9 pick serial 4.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activationSerial() > best->activationSerial()))
            best = c;
    }
    return best;
}

// Asks what the brains last applied, not what Live() would pick now; the two can differ until the
// brains next run.
bool CameraRig::IsLive(const VirtualCamera& camera) const {
    for (CameraBrain* b : brains_)
        if (b->ActiveVirtualCamera() == &camera) return true;
    return false;
}

void CameraRig::ApplyBrains() {
    // A brain's work never enables or disables components, but copy anyway: the list must not
    // change under the loop.
    auto& brains = brainsScratch_;
    brains.assign(brains_.begin(), brains_.end());
    // A brain removed by an earlier one in this pass is skipped, its pointer only compared and
    // never followed. One added during the pass waits for the next.
    for (CameraBrain* b : brains)
        if (std::find(brains_.begin(), brains_.end(), b) != brains_.end()) b->ManualUpdate();
}

}  // namespace engine
