#pragma once
// The ear of the current app: a master volume over every source and a pause of all sound.
// Both reset with the app (they live in the AudioSystem service).

namespace engine {

class AudioListener {
public:
    AudioListener() = delete;

    /// Master volume, 0 .. 1 (default 1).
    static float volume();
    /// Values outside 0 .. 1 are clamped.
    static void SetVolume(float value);

    /// While paused, every source holds its place (time() and isPlaying() freeze) and is silent.
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
