/*
 * Keeps SDL_mixer's channels in step with the AudioSystem. Update first turns queued events into
 * channel operations, then walks the tracked channels to drop finished ones and set volumes, and
 * from time to time frees unused chunks. channels_ records which source owns a channel, and
 * chunks_ caches converted clips by address. Events go first so that a sound started this frame
 * gets its proper volume in the same call.
 */
#include "engine/sdl/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/util/Log.h"

namespace engine::sdl {

namespace {

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(AudioClip::kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        // Balances the successful init above, so that a second attempt starts the audio subsystem
        // afresh and can choose another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Appends the low bytes of v, least significant first, as WAV requires: 0x1234 in two bytes
// becomes 0x34, 0x12.
void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A mono 16-bit WAV file in memory.
std::vector<uint8_t> MakeWav(const AudioClip& clip) {
    const std::vector<int16_t> pcm = clip.ToPcm16();
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    const uint32_t rate = static_cast<uint32_t>(clip.frequency());
    std::vector<uint8_t> w;
    w.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) w.push_back(static_cast<uint8_t>(c));
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header, plus the samples. 1000 samples give 2000 data bytes, a size of 2036 and
    // a file of 2044 bytes.
    PutLE(w, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) w.push_back(static_cast<uint8_t>(c));
    PutLE(w, 16, 4);
    PutLE(w, 1, 2);  // PCM
    PutLE(w, 1, 2);  // mono
    PutLE(w, rate, 4);
    PutLE(w, rate * 2, 4);  // bytes per second
    PutLE(w, 2, 2);         // block align
    PutLE(w, 16, 2);        // bits per sample
    for (char c : std::string("data")) w.push_back(static_cast<uint8_t>(c));
    PutLE(w, dataBytes, 4);
    for (int16_t s : pcm) PutLE(w, static_cast<uint16_t>(s), 2);
    return w;
}

}  // namespace

Mixer::Mixer() {
    open_ = OpenDevice();
    if (!open_) {
        log::Warning(std::string("Mixer: cannot open audio (") + Mix_GetError() +
                     "); using the dummy driver");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        // SDL prefers an environment variable over a hint of normal priority, so a driver already
        // named there has to be overwritten as well.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        open_ = OpenDevice();
    }
    if (!open_) {
        log::Error(std::string("Mixer: no audio at all: ") + Mix_GetError());
        return;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    log::Debug(std::string("Mixer: sound through the ") + (driver ? driver : "?") + " driver");
    Mix_AllocateChannels(kChannels);
    // The AudioSystem queues events for the mixer from its first call on; what was started
    // before (the first scene's music, loaded before the window opened) is picked up here, from
    // the start of its clip.
    AudioSystem& audio = AudioSystem::Current();
    // The queued events are thrown away because the loop below starts every source that is playing
    // now; keeping them would start the same sounds again in the first Update.
    audio.TakeEvents();
    for (AudioSource* s : audio.sources())
        if (s->clip && s->isPlaying() && !s->isPaused())
            Start(s->id(), s->clip, s->loop, false, 1.f);
}

Mixer::~Mixer() {
    if (!open_) return;
    // Playback stops before the chunks it reads are freed, and the chunks go before the device is
    // closed.
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Mixer::ChunkFor(const AudioClipPtr& clip) {
    if (!clip || clip->sampleCount() == 0) return nullptr;
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
        // The key is a bare address, which a new clip can reuse after the old one has died. The
        // weak pointer tells the two apart, and a stale chunk is freed and converted anew.
        if (it->second.clip.lock() == clip) return it->second.chunk;
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
    const std::vector<uint8_t> wav = MakeWav(*clip);
    // SDL reads this memory in place, so wav has to outlive the load. The 1 passed to
    // Mix_LoadWAV_RW makes it close rw, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        log::Warning("Mixer: cannot convert clip " + clip->name() + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

void Mixer::Start(uint64_t source, const AudioClipPtr& clip, bool loop, bool oneShot, float scale) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // A source has one main sound, so a new one replaces the old, while its one-shots play on. The
    // halted channel may be picked again at once; its entry is then overwritten, and otherwise
    // Update removes it.
    if (!oneShot) ForSource(source, true, [](int ch) { Mix_HaltChannel(ch); });
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) return;  // every channel busy: the sound is dropped
    channels_[ch] = {source, oneShot, scale};
}

void Mixer::ForSource(uint64_t source, bool mainOnly, void (*fn)(int)) {
    for (auto& [ch, c] : channels_)
        if (c.source == source && (!mainOnly || !c.oneShot)) fn(ch);
}

// Frees chunks whose clip has died, unless a channel is still playing them. Freeing a chunk in use
// would cut the sound off, so it waits for a later pass.
void Mixer::PruneChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool inUse = false;
        for (int ch = 0; ch < kChannels && !inUse; ++ch)
            inUse = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk;
        if (it->second.clip.expired() && !inUse) {
            Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

void Mixer::Update() {
    if (!open_) return;
    AudioSystem& audio = AudioSystem::Current();
    for (const AudioSystem::Event& e : audio.TakeEvents()) {
        switch (e.kind) {
            case AudioSystem::EventKind::Play:
                Start(e.sourceId, e.clip, e.loop, false, 1.f);
                break;
            case AudioSystem::EventKind::PlayOneShot: {
                // The event's volume is the source's volume times the scale; keep the scale so
                // the channel follows later changes of the source's volume.
                float srcVolume = 1.f;
                for (AudioSource* s : audio.sources())
                    if (s->id() == e.sourceId) srcVolume = std::clamp(s->volume, 0.f, 1.f);
                // Event volume 0.4 from a source at 0.5 gives scale 0.8; if the source then drops
                // to 0.25, the channel follows to 0.2 before the listener's volume. A silent
                // source cannot be divided by, so its scale is 1.
                const float scale = srcVolume > 0.f ? e.volume / srcVolume : 1.f;
                Start(e.sourceId, e.clip, false, true, scale);
                break;
            }
            case AudioSystem::EventKind::Stop:
                ForSource(e.sourceId, false, [](int ch) { Mix_HaltChannel(ch); });
                break;
            case AudioSystem::EventKind::Pause:
                ForSource(e.sourceId, false, [](int ch) { Mix_Pause(ch); });
                break;
            case AudioSystem::EventKind::UnPause:
                ForSource(e.sourceId, false, [](int ch) { Mix_Resume(ch); });
                break;
        }
    }

    std::unordered_map<uint64_t, const AudioSource*> byId;
    for (const AudioSource* s : audio.sources()) byId[s->id()] = s;
    const bool held = audio.listenerPaused();
    for (auto it = channels_.begin(); it != channels_.end();) {
        const int ch = it->first;
        auto src = byId.find(it->second.source);
        // Mix_Playing also reports paused channels as playing, so a paused sound keeps its entry
        // here.
        if (!Mix_Playing(ch) || src == byId.end()) {
            // Finished, or its source is gone.
            if (Mix_Playing(ch)) Mix_HaltChannel(ch);
            it = channels_.erase(it);
            continue;
        }
        const float v = std::clamp(src->second->effectiveVolume() * it->second.scale, 0.f, 1.f);
        Mix_Volume(ch, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
        if (held != listenerHeld_) {
            if (held)
                Mix_Pause(ch);
            else if (!src->second->isPaused())
                Mix_Resume(ch);
        }
        ++it;
    }
    listenerHeld_ = held;
    if (++frames_ % 300 == 0) PruneChunks();
}

}  // namespace engine::sdl
