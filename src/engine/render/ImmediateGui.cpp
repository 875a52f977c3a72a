/*
 * Collects tinted rectangles from registered callbacks into one command list. Run empties the list
 * and resets the tint, then calls the passes, whose DrawTexture calls fill it.
 */
#include "engine/render/ImmediateGui.h"

#include <algorithm>

namespace engine {

ImmediateGui& ImmediateGui::Current() {
    return App::Current().Service<ImmediateGui>();
}

int ImmediateGui::AddPass(std::function<void()> pass) {
    const int id = nextId_++;
    passes_.push_back({id, std::move(pass)});
    return id;
}

void ImmediateGui::RemovePass(int id) {
    // An unknown id removes nothing.
    passes_.erase(
        std::remove_if(passes_.begin(), passes_.end(), [id](const Pass& p) { return p.id == id; }),
        passes_.end());
}

void ImmediateGui::DrawTexture(const Rect& screenRect) {
    commands_.push_back({screenRect, color});
}

const std::vector<ImmediateGui::Command>& ImmediateGui::Run() {
    commands_.clear();
    color = Color::white;
    // A pass may add or remove passes; run a snapshot.
    const std::vector<Pass> snapshot = passes_;
    // A pass removed during the run is still called this time, while one added waits for the next
    // Run.
    for (const Pass& p : snapshot) {
        if (p.fn) p.fn();
    }
    return commands_;
}

}  // namespace engine
