#pragma once
// Plays the current app's sound through SDL_mixer. Every frame it takes the AudioSystem's new
// events (Play, PlayOneShot, Stop, Pause, UnPause) and starts, stops, pauses or resumes mixer
// channels for them, then sets each channel's volume from its source (effectiveVolume: the
// source's volume and mute times the listener's volume, times the one-shot's scale) and holds
// every channel while the listener is paused. Each clip is converted to a Mix_Chunk once (as an
// in-memory WAV of its 16-bit PCM, which SDL_mixer converts to the device format) and kept while
// the clip lives.
//
// Opening: with the configured audio driver first; when that fails (no sound card) SDL is
// switched to the "dummy" driver, which consumes sound in real time without a device.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

struct Mix_Chunk;

namespace engine::sdl {

class Mixer {
public:
    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// False when no audio could be opened at all (then Update does nothing).
    bool open() const { return open_; }
    /// Applies the audio events and volumes of the current app; once per frame.
    void Update();

    /// Chunks converted so far (for tests and diagnostics).
    size_t chunkCount() const { return chunks_.size(); }

    static constexpr int kChannels = 32;

private:
    struct Chunk {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        uint64_t source = 0;
        bool oneShot = false;
        float scale = 1.f;
    };
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    void Start(uint64_t source, const AudioClipPtr& clip, bool loop, bool oneShot, float scale);
    void ForSource(uint64_t source, bool mainOnly, void (*fn)(int));
    void PruneChunks();

    bool open_ = false;
    std::map<const AudioClip*, Chunk> chunks_;
    std::map<int, Channel> channels_;
    bool listenerHeld_ = false;
    uint64_t frames_ = 0;
};

}  // namespace engine::sdl
