/*
 * Simulates a sound device in memory. Play stores a voice with its clip's length, Update moves
 * each unpaused voice forward and drops it once that length is reached, and the control methods
 * change the stored voice and append to a call log. Calls for a voice no longer stored are ignored
 * and not logged.
 */
#include "platform/audio/SilentAudioBackend.h"

#include "platform/audio/WavInfo.h"

namespace engine {

int SilentAudioBackend::Play(const std::string& clip, float volume, float pitch, float pan, bool loop) {
    int id = nextVoice_++;
    voices_[id] = Voice{clip, volume, pitch, pan, loop, false, LengthOf(clip), 0};
    calls_.push_back({"play", id, clip, volume, pitch, pan, loop});
    return id;
}

void SilentAudioBackend::SetVolume(int voice, float volume, float pan) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    it->second.pan = pan;
    calls_.push_back({"volume", voice, it->second.clip, volume, it->second.pitch, pan, it->second.loop});
}

void SilentAudioBackend::SetPaused(int voice, bool paused) {
    // Only a real change is logged, so pausing twice leaves one "pause" entry. SetVolume, by
    // contrast, logs every call on a live voice.
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused == paused) return;
    it->second.paused = paused;
    calls_.push_back({paused ? "pause" : "resume", voice, it->second.clip, it->second.volume, it->second.pitch,
                      it->second.pan, it->second.loop});
}

void SilentAudioBackend::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Logged before the erase, because the entry copies its details from the stored voice.
    calls_.push_back({"stop", voice, it->second.clip, it->second.volume, it->second.pitch, it->second.pan, it->second.loop});
    voices_.erase(it);
}

bool SilentAudioBackend::IsPlaying(int voice) const { return voices_.count(voice) > 0; }

void SilentAudioBackend::Update(float realDelta) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // Pitch scales progress: a clip of 2 seconds at pitch 2 ends after 1 second of real time.
        // Looping voices pass their length and stay until stopped, and a natural end adds nothing
        // to the log.
        if (!v.paused) v.elapsed += realDelta * v.pitch;
        if (!v.loop && v.elapsed >= v.length)
            it = voices_.erase(it);
        else
            ++it;
    }
}

std::vector<SilentAudioBackend::Call> SilentAudioBackend::CallsOf(const std::string& what) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.what == what) out.push_back(c);
    return out;
}

const SilentAudioBackend::Voice* SilentAudioBackend::FindVoice(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

double SilentAudioBackend::LengthOf(const std::string& clip) {
    auto it = lengths_.find(clip);
    if (it != lengths_.end()) return it->second;
    auto info = WavInfo::Read(clip);
    // A readable header with no whole frames also gets the default length. The fallback is cached
    // like a real length, which is why SetDefaultLength clears the cache.
    double length = info && info->Seconds() > 0 ? info->Seconds() : defaultLength_;
    lengths_[clip] = length;
    return length;
}

}  // namespace engine
