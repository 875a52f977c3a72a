#pragma once
// The clips of the current app by name. Find() gives a registered clip, or else one of the
// engine's synthesised clips (ClipSynth, made once per process and shared); every other name
// gives nullptr. The library is an engine::Service, so it starts empty with every app.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/App.h"

namespace engine {

class ClipLibrary : public Service {
public:
    static ClipLibrary& Current();
    /// Shorthand for Current().Find(name).
    static AudioClipPtr Get(std::string_view name) { return Current().Find(name); }

    /// Adds the clip under its name, replacing an earlier clip of that name. Null is ignored.
    void Register(AudioClipPtr clip);
    AudioClipPtr Find(std::string_view name);
    bool Contains(std::string_view name) const;
    /// Names of the clips registered or synthesised so far.
    std::vector<std::string> Names() const;

private:
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

}  // namespace engine
