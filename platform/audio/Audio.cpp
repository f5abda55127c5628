/*
 * Plays sound groups and one playlist through a backend and keeps a table of the voices it
 * started. The play calls go through PlayGroup, which picks a clip and makes room, and StartVoice,
 * which starts it and records the voice. A frame hook runs Update, which advances the backend and
 * any fade, moves followers, drops finished voices and starts the next music clip. Playing a group
 * or playlist starts the package when needed. Volume settings live in one shared State and reach
 * running voices through RefreshVolumes.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/storage/Paths.h"

namespace engine {
namespace {

enum class Placement { Flat, AtPoint, Following };

// A sound the backend was asked to play. base is fixed at the start; master volume, mute and
// distance are applied on top of it in VolumeOf, so changing them later never needs the original
// request.
struct Voice {
    int id = 0;  // the backend's
    std::string group;  // empty for music
    bool music = false;
    float base = 1;  // requested x group (or playlist) volume
    Placement placement = Placement::Flat;
    Vector3 position;
    Ref<Transform> target;
    float minDistance = 0, maxDistance = 0;
    long long order = 0;
    float sentVolume = -1, sentPan = 0;
};

// A running change of the playlist volume, measured in unscaled seconds. seconds is above zero
// while active, because Update divides by it.
struct Fade {
    bool active = false;
    float from = 0, to = 0, seconds = 0, elapsed = 0;
};

struct State {
    std::unique_ptr<AudioBackend> backend;
    SoundLibrary library;
    std::vector<Voice> voices;
    float master = 1, playlistMaster = 1, playlistVolume = 1;
    bool muted = false, paused = false;
    Ref<Transform> listener;
    std::string playlist;
    int clipIndex = -1;
    int musicVoice = 0;
    Fade fade;
    int hook = -1;
    bool resetSubscribed = false;
    long long nextOrder = 0;
    // The constant seed makes the same calls pick the same variations on each run of a build;
    // Shutdown doesn't reseed it.
    std::mt19937 random{20240611u};
    std::map<std::string, size_t> lastVariation;
    std::set<std::string> reported;  // missing names, logged once each
};

State& state() {
    static State s;
    return s;
}

// The key carries a kind prefix, so a group and a playlist of the same missing name are both
// reported.
void ReportOnce(const std::string& key, const std::string& line) {
    if (state().reported.insert(key).second) Log::Warning(line);
}

float Attenuation(const Voice& v, const Transform* listener) {
    if (v.placement == Placement::Flat || !listener) return 1.0f;
    float d = Vector3::Distance(v.position, listener->Position());
    if (d <= v.minDistance) return 1.0f;
    if (d >= v.maxDistance) return 0.0f;
    // Falls in a straight line between the two distances: with 2 and 10, a sound 4 away plays at 1
    // - 2/8 = 0.75. PlayGroup keeps the maximum above the minimum, so the divisor isn't zero.
    return 1.0f - (d - v.minDistance) / (v.maxDistance - v.minDistance);
}

float Pan(const Voice& v, const Transform* listener) {
    if (v.placement == Placement::Flat || !listener) return 0.0f;
    Vector3 to = v.position - listener->Position();
    // A sound straight to the right gives 0.6, and one straight ahead or behind gives 0.
    if (to.SqrMagnitude() < 1e-8f) return 0.0f;
    // Kept soft: a sound hard to one side still reaches both ears a little.
    return Mathf::Clamp(Vector3::Dot(to.Normalized(), listener->Right()) * 0.6f, -1.0f, 1.0f);
}

float VolumeOf(const Voice& v) {
    State& s = state();
    // Muting only silences: voices keep running, and unmuting brings them back at their current
    // place.
    if (s.muted) return 0.0f;
    // Music ignores the master volume and the listener; it has its own master and the volume that
    // fades change.
    if (v.music) return v.base * s.playlistVolume * s.playlistMaster;
    return v.base * s.master * Attenuation(v, s.listener.Get());
}

void Send(Voice& v, bool force = false) {
    State& s = state();
    float volume = VolumeOf(v), pan = Pan(v, s.listener.Get());
    // Compared with what was last sent, not last computed, so slow changes add up: steps of
    // 0.00004 go out on the third one.
    if (!force && std::fabs(volume - v.sentVolume) < 1e-4f && std::fabs(pan - v.sentPan) < 1e-4f) return;
    v.sentVolume = volume;
    v.sentPan = pan;
    s.backend->SetVolume(v.id, volume, pan);
}

void RefreshVolumes() {
    if (!state().backend) return;
    for (Voice& v : state().voices) Send(v);
}

// Stops and forgets matching voices at once. Music stopped here doesn't move the playlist on; that
// happens only when Update finds the clip finished.
void StopWhere(const std::function<bool(const Voice&)>& match) {
    State& s = state();
    if (!s.backend) return;
    for (auto it = s.voices.begin(); it != s.voices.end();) {
        if (match(*it)) {
            s.backend->Stop(it->id);
            if (it->id == s.musicVoice) s.musicVoice = 0;
            it = s.voices.erase(it);
        } else {
            ++it;
        }
    }
}

// Starts a voice and keeps it; 0 when the backend could not.
int StartVoice(Voice v, const std::string& clip, float pitch, bool loop) {
    State& s = state();
    v.order = s.nextOrder++;
    // Computed before playing, so the voice begins at its proper volume and pan instead of being
    // corrected a frame later.
    float volume = VolumeOf(v), pan = Pan(v, s.listener.Get());
    int id = s.backend->Play(clip, volume, pitch > 0 ? pitch : 1.0f, pan, loop);
    if (!id) return 0;
    // A voice started during a pause waits with the others until ResumeAll.
    if (s.paused) s.backend->SetPaused(id, true);
    v.id = id;
    v.sentVolume = volume;
    v.sentPan = pan;
    s.voices.push_back(std::move(v));
    return id;
}

SoundVoice PlayGroup(const std::string& name, float volume, float pitch, Placement placement, Vector3 position,
                     Transform* target) {
    Audio::Start();
    State& s = state();
    const SoundGroup* group = s.library.FindGroup(name);
    if (!group) {
        ReportOnce("group:" + name, "Audio: no sound group named '" + name + "'");
        return {0, "no sound group named '" + name + "'"};
    }
    // Make room: the group's oldest voice gives way.
    std::vector<const Voice*> own;
    for (const Voice& v : s.voices)
        if (v.group == name) own.push_back(&v);
    if (static_cast<int>(own.size()) >= group->maxVoices) {
        // The id is copied out because StopWhere erases from the vector that the pointers in own
        // point into.
        int oldest = (*std::min_element(own.begin(), own.end(), [](auto* a, auto* b) { return a->order < b->order; }))->id;
        StopWhere([oldest](const Voice& v) { return v.id == oldest; });
    }
    // Any variation but the last one, so repeats don't sound mechanical.
    size_t count = group->variations.size();
    size_t pick = 0;
    if (count > 1) {
        auto last = s.lastVariation.find(name);
        // Draws from one fewer when there is a last pick, then steps over it. With three
        // variations and 1 played last, the draw is 0 or 1, and 1 becomes 2, so 0 and 2 are
        // equally likely.
        pick = std::uniform_int_distribution<size_t>(0, count - (last != s.lastVariation.end() ? 2 : 1))(s.random);
        if (last != s.lastVariation.end() && pick >= last->second) ++pick;
    }
    s.lastVariation[name] = pick;

    Voice v;
    v.group = name;
    v.base = Mathf::Clamp01(volume) * group->volume;
    v.placement = placement;
    v.position = position;
    v.target = target;
    v.minDistance = group->minDistance;
    v.maxDistance = std::max(group->maxDistance, group->minDistance + 1e-3f);
    const std::string& clip = group->variations[pick];
    if (!StartVoice(std::move(v), clip, pitch, group->loop)) return {0, "could not start " + clip};
    // StartVoice appends on success, so the new voice is the last one.
    return {s.voices.back().id, {}};
}

void StartMusicClip() {
    State& s = state();
    const Playlist* p = s.library.FindPlaylist(s.playlist);
    if (!p || s.clipIndex < 0 || s.clipIndex >= static_cast<int>(p->clips.size())) return;
    Voice v;
    v.music = true;
    v.base = p->volume;
    // A single looping clip loops in the device, without a gap at the seam.
    bool loopClip = p->loop && p->clips.size() == 1;
    s.musicVoice = StartVoice(std::move(v), p->clips[static_cast<size_t>(s.clipIndex)], 1.0f, loopClip);
    if (!s.musicVoice) ReportOnce("clip:" + p->clips[static_cast<size_t>(s.clipIndex)],
                                  "Audio: playlist '" + s.playlist + "' cannot play " + p->clips[static_cast<size_t>(s.clipIndex)]);
}

void InstallHooks() {
    State& s = state();
    // The subscription can't be taken back, so this flag outlives Shutdown and keeps later starts
    // from adding another.
    if (!s.resetSubscribed) {
        // Tests reset the engine between cases; the package starts afresh after that.
        Engine::Resetting.SubscribeForever([] { Audio::Shutdown(); });
        s.resetSubscribed = true;
    }
    // Shutdown removes the hook and sets it to -1, so each start installs it again.
    if (s.hook < 0) s.hook = Engine::AddHook(FramePhase::Render, [] { Audio::Update(); }, 100);
}

}  // namespace

void Audio::Start() {
    State& s = state();
    if (s.backend) return;
    std::unique_ptr<AudioBackend> backend;
    // A headless run doesn't try to open a device, and a device that fails to open isn't fatal:
    // both end up on the silent backend.
    if (!Application::IsHeadless()) {
        std::string error;
        backend = MixerAudioBackend::Open(&error);
        if (!backend) Log::Warning("Audio: no sound device (" + error + "); the game carries on silently");
    }
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    // The manifest is loaded after this call, because it goes through Shutdown, which clears the
    // library.
    Start(std::move(backend));
    auto manifest = Paths::PackageDir() / "Sounds" / "groups.json";
    std::error_code ec;
    // The error_code form doesn't throw; a path that can't be checked is treated like an absent
    // manifest.
    if (std::filesystem::exists(manifest, ec))
        s.library.Load(manifest);
    else
        Log::Warning("Audio: no sound manifest at " + manifest.string());
}

void Audio::Start(std::unique_ptr<AudioBackend> backend) {
    Shutdown();
    state().backend = std::move(backend);
    InstallHooks();
}

void Audio::Shutdown() {
    State& s = state();
    // Voices are stopped while their backend still exists, since their ids mean nothing to the
    // next one.
    if (s.backend)
        for (const Voice& v : s.voices) s.backend->Stop(v.id);
    if (s.hook >= 0) Engine::RemoveHook(s.hook);
    bool subscribed = s.resetSubscribed;
    s.backend.reset();  // closes the device
    s.voices.clear();
    s.library.Clear();
    s.master = s.playlistMaster = s.playlistVolume = 1;
    s.muted = s.paused = false;
    s.listener.Reset();
    s.playlist.clear();
    s.clipIndex = -1;
    s.musicVoice = 0;
    s.fade = {};
    s.hook = -1;
    s.resetSubscribed = subscribed;
    s.lastVariation.clear();
    // Missing names are logged afresh after a restart.
    s.reported.clear();
}

bool Audio::IsStarted() { return state().backend != nullptr; }

AudioBackend* Audio::Backend() { return state().backend.get(); }

SoundLibrary& Audio::Library() { return state().library; }

bool Audio::LoadManifest(const std::filesystem::path& manifest) { return state().library.Load(manifest); }

bool Audio::HasGroup(const std::string& group) { return state().library.FindGroup(group) != nullptr; }

SoundVoice Audio::Play(const std::string& group, float volume, float pitch) {
    return PlayGroup(group, volume, pitch, Placement::Flat, {}, nullptr);
}

SoundVoice Audio::PlayAt(const std::string& group, Vector3 position, float volume, float pitch) {
    return PlayGroup(group, volume, pitch, Placement::AtPoint, position, nullptr);
}

SoundVoice Audio::PlayFollowing(const std::string& group, Transform* target, float volume, float pitch) {
    if (!target) return {0, "no object for the sound '" + group + "' to follow"};
    // The target's present position is passed so that the first volume and pan are right before
    // Update begins to track it.
    return PlayGroup(group, volume, pitch, Placement::Following, target->Position(), target);
}

void Audio::Stop(const SoundVoice& voice) {
    // Id 0 marks a sound that never started, so there is nothing to look for.
    if (voice.id) StopWhere([&](const Voice& v) { return v.id == voice.id; });
}

void Audio::StopGroup(const std::string& group) {
    // Music voices have an empty group; the extra test keeps an empty name from stopping them.
    StopWhere([&](const Voice& v) { return !v.music && v.group == group; });
}

void Audio::StopGroupOn(const std::string& group, const Transform* target) {
    StopWhere([&](const Voice& v) {
        // Only voices started with PlayFollowing match; sounds of the group played at a point near
        // the object go on.
        return v.placement == Placement::Following && v.group == group && v.target.Get() == target;
    });
}

void Audio::StopAllOn(const Transform* target) {
    StopWhere([&](const Voice& v) { return v.placement == Placement::Following && v.target.Get() == target; });
}

void Audio::StopAllSounds() {
    StopWhere([](const Voice& v) { return !v.music; });
}

bool Audio::IsPlaying(const SoundVoice& voice) {
    State& s = state();
    if (!voice.id || !s.backend) return false;
    for (const Voice& v : s.voices)
        if (v.id == voice.id) return s.backend->IsPlaying(v.id);
    return false;
}

int Audio::PlayingCount(const std::string& group) {
    State& s = state();
    if (!s.backend) return 0;
    int n = 0;
    // Finished voices stay in the table until the next Update, so the backend is asked about each
    // one.
    for (const Voice& v : s.voices)
        if (!v.music && v.group == group && s.backend->IsPlaying(v.id)) ++n;
    return n;
}

// With a null listener, placed sounds play at full volume in the centre.
void Audio::SetListener(Transform* listener) {
    state().listener = listener;
    RefreshVolumes();
}

void Audio::SetMasterVolume(float volume) {
    state().master = Mathf::Clamp01(volume);
    RefreshVolumes();
}

float Audio::MasterVolume() { return state().master; }

void Audio::SetPlaylistMasterVolume(float volume) {
    state().playlistMaster = Mathf::Clamp01(volume);
    RefreshVolumes();
}

float Audio::PlaylistMasterVolume() { return state().playlistMaster; }

void Audio::SetMuted(bool muted) {
    state().muted = muted;
    RefreshVolumes();
}

bool Audio::IsMuted() { return state().muted; }

void Audio::PauseAll() {
    State& s = state();
    // The flag also applies to voices started later. Update keeps running during a pause, so a
    // playlist fade goes on.
    s.paused = true;
    if (s.backend)
        for (const Voice& v : s.voices) s.backend->SetPaused(v.id, true);
}

void Audio::ResumeAll() {
    State& s = state();
    s.paused = false;
    if (s.backend)
        for (const Voice& v : s.voices) s.backend->SetPaused(v.id, false);
}

bool Audio::IsPaused() { return state().paused; }

bool Audio::StartPlaylist(const std::string& name) {
    Start();
    State& s = state();
    if (!s.library.FindPlaylist(name)) {
        ReportOnce("playlist:" + name, "Audio: no playlist named '" + name + "'");
        return false;
    }
    // Asking for the playlist that is already playing leaves it alone, so the music doesn't jump
    // back to its first clip.
    if (s.playlist == name && s.musicVoice && s.backend->IsPlaying(s.musicVoice)) return true;
    StopPlaylist();
    s.playlist = name;
    s.clipIndex = 0;
    StartMusicClip();
    return true;
}

void Audio::StopPlaylist() {
    State& s = state();
    // Copied because StopWhere zeroes musicVoice as it erases the voice.
    int music = s.musicVoice;
    if (music) StopWhere([music](const Voice& v) { return v.id == music; });
    s.playlist.clear();
    s.clipIndex = -1;
    s.musicVoice = 0;
}

const std::string& Audio::CurrentPlaylist() { return state().playlist; }

int Audio::CurrentClipIndex() { return state().clipIndex; }

void Audio::SetPlaylistVolume(float volume) {
    // Drops a running fade, which would otherwise overwrite this volume at the next Update.
    state().fade = {};
    state().playlistVolume = Mathf::Clamp01(volume);
    RefreshVolumes();
}

float Audio::PlaylistVolume() { return state().playlistVolume; }

void Audio::FadePlaylistVolume(float volume, float seconds) {
    State& s = state();
    if (seconds <= 0) {
        SetPlaylistVolume(volume);
        return;
    }
    // Starts from the current volume, so a fade that replaces another has no jump. From 1 to 0
    // over 2 s, the volume is 0.75 after 0.5 s, and a new fade would begin there.
    s.fade = {true, s.playlistVolume, Mathf::Clamp01(volume), seconds, 0};
}

bool Audio::IsFading() { return state().fade.active; }

void Audio::Update() {
    State& s = state();
    if (!s.backend) return;
    float dt = Time::UnscaledDeltaTime();
    // Comes first, so the IsPlaying answers below belong to this frame.
    s.backend->Update(dt);

    if (s.fade.active) {
        s.fade.elapsed += dt;
        float t = s.fade.elapsed / s.fade.seconds;
        s.playlistVolume = Mathf::LerpUnclamped(s.fade.from, s.fade.to, Mathf::Clamp01(t));
        if (t >= 1) s.fade.active = false;
    }

    // Forget finished voices; followers of objects that are gone stop with them.
    bool musicEnded = false;
    for (auto it = s.voices.begin(); it != s.voices.end();) {
        bool alive = s.backend->IsPlaying(it->id);
        if (alive && it->placement == Placement::Following) {
            Transform* t = it->target.Get();
            // Deactivating the object, or a parent of it, ends the sound for good; activating it
            // again doesn't bring it back.
            if (!t || !t->gameObject() || !t->gameObject()->ActiveInHierarchy()) {
                s.backend->Stop(it->id);
                alive = false;
            } else {
                it->position = t->Position();
            }
        }
        if (!alive) {
            if (it->id == s.musicVoice) {
                s.musicVoice = 0;
                // Only noted here: starting the next clip appends to voices, which could
                // invalidate the iterator of this loop.
                musicEnded = true;
            }
            it = s.voices.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after the fade and the followers' new positions, so one pass sends both.
    RefreshVolumes();

    if (musicEnded && !s.playlist.empty()) {
        const Playlist* p = s.library.FindPlaylist(s.playlist);
        // After the last of three clips the index goes from 2 to 3, then to 0 when the playlist
        // loops or to -1 when it doesn't, which clears the playlist's name below.
        if (p && ++s.clipIndex >= static_cast<int>(p->clips.size())) s.clipIndex = p->loop ? 0 : -1;
        if (p && s.clipIndex >= 0)
            StartMusicClip();
        else
            s.playlist.clear();
    }
}

}  // namespace engine
