#pragma once
// The sound package: named sound groups (2D, 3D at a point or following an object), playlists for
// music, master and playlist volumes, a timed playlist fade, pause and mute.
//
// Effects are heard at   requested volume x group volume x master volume (x distance for 3D);
// music at               playlist volume x playlist master volume.
// Muting silences both; pausing holds every voice where it is. Fades and following run on real
// time, so they go on while game time is stopped.
//
// The first call starts the package: headless runs get the silent backend, windowed runs SDL2_mixer
// (silent, with one log line, when no device opens), and the groups come from the content manifest
// Sounds/groups.json in the package folder.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/SoundVoice.h"
#include "platform/core/Math.h"

namespace engine {

class Transform;

class Audio {
public:
    // Set-up. Start() is what the first call does by itself; Start(backend) installs a given
    // backend with no groups (tests, tools). Shutdown() stops everything and forgets it all.
    static void Start();
    static void Start(std::unique_ptr<AudioBackend> backend);
    static void Shutdown();
    static bool IsStarted();
    static AudioBackend* Backend();
    static SoundLibrary& Library();
    static bool LoadManifest(const std::filesystem::path& manifest);
    static bool HasGroup(const std::string& group);

    // Sound groups. A group that does not exist plays nothing: the voice says why.
    static SoundVoice Play(const std::string& group, float volume = 1.0f, float pitch = 1.0f);
    static SoundVoice PlayAt(const std::string& group, Vector3 position, float volume = 1.0f, float pitch = 1.0f);
    // Follows the object and stops when it is destroyed or taken off the scene (deactivated).
    static SoundVoice PlayFollowing(const std::string& group, Transform* target, float volume = 1.0f,
                                    float pitch = 1.0f);
    static void Stop(const SoundVoice& voice);
    static void StopGroup(const std::string& group);
    static void StopGroupOn(const std::string& group, const Transform* target);
    static void StopAllOn(const Transform* target);
    static void StopAllSounds();  // every effect voice; the playlist goes on
    static bool IsPlaying(const SoundVoice& voice);
    static int PlayingCount(const std::string& group);
    // 3D sounds are heard from here; without a listener they play at full volume, centred.
    static void SetListener(Transform* listener);

    // Volumes, 0..1.
    static void SetMasterVolume(float volume);
    static float MasterVolume();
    static void SetPlaylistMasterVolume(float volume);
    static float PlaylistMasterVolume();
    static void SetMuted(bool muted);
    static bool IsMuted();
    static void PauseAll();
    static void ResumeAll();
    static bool IsPaused();

    // Playlists. Starting the playlist that is already playing keeps it going.
    static bool StartPlaylist(const std::string& name);
    static void StopPlaylist();
    static const std::string& CurrentPlaylist();  // empty when none plays
    static int CurrentClipIndex();
    static void SetPlaylistVolume(float volume);  // cancels a running fade
    static float PlaylistVolume();
    // From the current playlist volume to `volume` over `seconds` of real time; replaces a running fade.
    static void FadePlaylistVolume(float volume, float seconds);
    static bool IsFading();

    // Once per frame (a frame hook installed at start).
    static void Update();
};

}  // namespace engine
