/*
 * Looks clips up in a map by name and falls back to ClipSynth, keeping what that makes, so a clip
 * registered under a synthesised name is the one found.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/audio/ClipSynth.h"

namespace engine {

ClipLibrary& ClipLibrary::Current() {
    return App::Current().Service<ClipLibrary>();
}

void ClipLibrary::Register(AudioClipPtr clip) {
    if (!clip) return;
    clips_[clip->name()] = std::move(clip);
}

AudioClipPtr ClipLibrary::Find(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    AudioClipPtr made = ClipSynth::Make(name);
    if (made) clips_.emplace(std::string(name), made);
    return made;
}

// Does not synthesise: "shot" is absent until Find or Register puts it there.
bool ClipLibrary::Contains(std::string_view name) const {
    return clips_.contains(name);
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

}  // namespace engine
