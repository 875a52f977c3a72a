#pragma once
// The sound of the current app: the live sources, the listener's volume and pause, and a record
// of what was asked to play. Headless, the record is the sound: tests read history(). The
// desktop mixer drains TakeEvents() every frame to start and stop its channels, and reads each
// live source's effectiveVolume() to follow volume and mute changes.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/App.h"

namespace engine {

class AudioSource;

class AudioSystem : public Service {
public:
    enum class EventKind { Play, PlayOneShot, Stop, Pause, UnPause };

    struct Event {
        EventKind kind = EventKind::Play;
        /// AudioSource::id() and the name of its object (kept by the audio system, valid while it
        /// lives).
        uint64_t sourceId = 0;
        std::string_view source;
        /// Play and PlayOneShot only.
        AudioClipPtr clip;
        /// The source's volume (times the one-shot's volume scale), clamped to 0 .. 1, and its
        /// mute flag, when the event happened.
        float volume = 1.f;
        bool mute = false;
        bool loop = false;
        bool oneShot = false;
        /// The listener's volume then.
        float listenerVolume = 1.f;
        /// Time::realtimeSinceStartup then.
        double time = 0.0;

        /// The clip's name, or "" without a clip.
        std::string clipName() const;
    };

    /// Longest history kept; older entries are dropped in halves.
    static constexpr size_t kHistoryLimit = 4096;

    /// Makes room for the whole history at once, so that recording never grows it.
    AudioSystem();

    static AudioSystem& Current();

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float value);
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused);

    /// Every event so far (up to kHistoryLimit), oldest first.
    const std::vector<Event>& history() const { return history_; }
    /// Play and PlayOneShot events only.
    std::vector<Event> Plays() const;
    void ClearHistory() { history_.clear(); }
    /// Events since the last call, for the mixer. Events are queued for it only from its first
    /// call on, so a headless app that never asks queues nothing.
    std::vector<Event> TakeEvents();

    /// Sources alive in this app (active or not).
    const std::vector<AudioSource*>& sources() const { return sources_; }

    // Called by AudioSource.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Record(Event event);
    /// The audio system's own copy of a source's name, for an event: each name is copied once,
    /// so recording a sound allocates nothing.
    std::string_view SourceName(std::string_view name);
    uint64_t NextSourceId() { return ++lastSourceId_; }

private:
    float listenerVolume_ = 1.f;
    bool listenerPaused_ = false;
    std::vector<Event> history_;
    std::vector<Event> pending_;
    bool draining_ = false;
    std::vector<AudioSource*> sources_;
    uint64_t lastSourceId_ = 0;
    /// Names events refer to (a set: its strings stay where they are).
    std::set<std::string, std::less<>> sourceNames_;
};

}  // namespace engine
