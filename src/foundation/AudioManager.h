#pragma once
// The app-wide player of music, button clicks and sound effects.
//
// The first AudioManager to wake becomes Instance and survives every later scene load; one that
// wakes while Instance is alive destroys its own object and stays silent meanwhile (it neither
// hears the scene-loaded notification nor plays). Music starts each time the main menu scene
// (scene 2) has loaded and is never stopped by the game.
//
// Switches: "musicOn" and "soundOn" are read whenever the manager is enabled, 0 (or no value)
// meaning on, so a changed switch takes effect at the next start. Volumes: "Musicvol" and
// "SFXvol", 0.5 when absent (and then stored at the first start).
//
// Effects play on pooled sources, children of the manager's object so that they survive scene
// loads with it. A pooled source goes back to the idle list after its clip's length in real time,
// so a time scale of 0 (the pause screen) does not keep it busy.
//
// Sources and clips not set when the scene is built are filled in when the manager becomes
// Instance: child sources "MusicSource", "SFXSource" and "BtnClickSource", and the engine's
// synthesised clips (engine::ClipSynth through engine::ClipLibrary).

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

namespace game {

class AudioManager : public engine::Behaviour {
public:
    /// The surviving manager; empty before the first wakes and after it is destroyed.
    static inline engine::Ref<AudioManager> Instance;

    engine::Ref<engine::AudioSource> MusicSource;
    engine::Ref<engine::AudioSource> SFXSource;
    engine::Ref<engine::AudioSource> BtnClickSource;
    /// Effects volume, 0 .. 1.
    float _setsfxvolume = 0.5f;
    /// Music volume, 0 .. 1.
    float _setMusicvolume = 0.5f;
    /// "musicOn" as read when the manager was last enabled; 0 is on.
    int musicState = 0;
    /// "soundOn" as read when the manager was last enabled; 0 is on.
    int soundState = 0;

    // Pick-ups: bullets, heat reducer, star, shield, heart.
    engine::AudioClipPtr SFX_Coll_Bullet;
    engine::AudioClipPtr SFX_Coll_Jala;
    engine::AudioClipPtr SFX_Coll_Star;
    engine::AudioClipPtr SFX_Coll_Kavach;
    engine::AudioClipPtr SFX_Coll_Life;
    /// A shot fired.
    engine::AudioClipPtr SFX_BulletShooting;
    /// An obstacle destroyed or hit, and the ship's death.
    engine::AudioClipPtr SFX_ObstacleDestroy;
    /// Nothing plays it.
    engine::AudioClipPtr SFX_JetThruster;

    /// Template of a pooled effect source. An empty template makes a plain object with an
    /// AudioSource; a template without an AudioSource gets one added.
    engine::Prefab audioSkeletonPrefab;
    /// Parent of the pooled sources; the manager's own object when unset or when it lies
    /// outside the manager's subtree (it would not survive a scene load there).
    engine::Ref<engine::Transform> audioPoolParent;
    /// Sources made when the manager first starts.
    int audioSourcePoolCount = 4;
    /// Idle pooled sources; the first is taken first.
    std::vector<engine::Ref<engine::AudioSource>> inactiveAudioPool;
    /// Pooled sources now playing.
    std::vector<engine::Ref<engine::AudioSource>> activeAudioPool;
    /// The source last started by PlayMusic.
    engine::Ref<engine::AudioSource> _CurrentMusic;

    float SfxVolume() const { return _setsfxvolume; }
    float MusicVolume() const { return _setMusicvolume; }

    /// Plays `clip` once on a pooled source at the effects volume, when the clip is set and the
    /// sound switch is on; otherwise nothing.
    void PlaySound(const engine::AudioClipPtr& clip);
    /// The button click at the effects volume, when the sound switch is on.
    void PlayBtnSound();
    /// Logs "PlayMusic<musicState>"; when the music switch is on, loops `source` from its start
    /// at the music volume and remembers it as the current music.
    void PlayMusic(engine::AudioSource* source);
    /// Keeps and stores ("Musicvol") the music volume, and applies it to the current music.
    void UpdateBGMusic(float value);
    /// Keeps and stores ("SFXvol") the effects volume; sources already playing keep theirs.
    void UpdateSFX(float value);
    /// Plays `source` at the effects volume when the sound switch is on.
    void Value(engine::AudioSource* source);
    /// Plays `clip` once on SFXSource, whatever the sound switch says.
    void PlaySFX(const engine::AudioClipPtr& clip);
    void StopMusic(engine::AudioSource* source);
    /// Makes the device vibrate, whatever the switches say.
    void VibratePhone();
    /// An idle pooled source, shown and listed as active; a new one when the idle list is empty.
    engine::AudioSource* GetAudioSourceFromPool();
    /// Hides a pooled source and moves it from the active list to the idle list.
    void DisableAudioSourceFromPool(engine::AudioSource& source);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    /// Gives a pooled source back once `seconds` of real time have passed (a routine rather
    /// than a delayed action, so a sound played every few frames builds no callable).
    engine::Routine ReturnSourceAfter(engine::Ref<engine::AudioSource> pooled, float seconds);
    engine::AudioSource* MakePooledSource();
    engine::Transform& PoolParent();
    void FillMissingSourcesAndClips();
    bool IsInstance() const { return Instance.get() == this; }

    int sceneLoadedId_ = 0;
};

}  // namespace game
