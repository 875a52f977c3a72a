#pragma once
// A player of clips on an object. One main voice (clip, Play / Stop / Pause, loop) and any
// number of overlapping one-shots (PlayOneShot). Playback follows the real-time clock
// (Time::realtimeSinceStartup), not scaled time: a time scale of 0 does not hold a sound, and a
// clip that is not looping stops playing once its length has passed.
//
// A source plays only while it is active and enabled: Play on an inactive source is refused with
// a warning, disabling a source stops it, and enabling one with playOnAwake and a clip starts it.
// What plays is reported to the AudioSystem (for the desktop mixer and for tests).

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    /// The clip of the main voice.
    AudioClipPtr clip;
    /// 0 .. 1; values outside are clamped where they are used.
    float volume = 1.f;
    /// A muted source keeps playing (time advances) without being heard.
    bool mute = false;
    bool loop = false;
    /// Play the clip whenever the source becomes active and enabled.
    bool playOnAwake = true;

    /// Starts the clip from the beginning (also when it was playing or paused). Nothing without
    /// a clip.
    void Play();
    /// Stops the main voice and every one-shot.
    void Stop();
    /// Holds every voice where it is; UnPause (or Play, from the start) goes on.
    void Pause();
    void UnPause();
    /// Plays `oneShot` once, over whatever plays already, at volume × volumeScale. It leaves
    /// `clip` and the main voice alone; Stop ends it too. A null clip is logged and ignored.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.f);

    /// True while the main voice or a one-shot is playing (also while paused, as sound that will
    /// go on).
    bool isPlaying() const;
    /// True while paused by Pause().
    bool isPaused() const { return paused_; }
    /// Seconds into the main clip; 0 when it is not playing.
    float time() const;

    /// What the mixer applies now: 0 when muted, else volume × AudioListener::volume().
    float effectiveVolume() const;
    /// Stable per source for the app's life (the mixer's key for its channels).
    uint64_t id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct Voice {
        AudioClipPtr clip;
        float volumeScale = 1.f;
        bool oneShot = false;
        /// Seconds into the clip at `anchor` (real time); runs on from there while not held.
        double position = 0.0;
        double anchor = 0.0;
        bool running = true;
    };
    double Position(const Voice& v) const;
    /// Whether a voice still sounds (a one-shot or a non-looping main voice ends with its clip).
    bool Alive(const Voice& v, bool looping) const;
    /// Re-anchors every voice after a change of Pause() or of the listener's pause.
    void Refresh();
    void Prune() const;
    bool CanPlay(const char* what) const;
    bool Held() const;

    Voice main_;
    mutable bool mainPlaying_ = false;
    mutable std::vector<Voice> shots_;
    bool paused_ = false;
    uint64_t id_ = 0;
};

}  // namespace engine
