#pragma once
// Plays nothing, but keeps every voice as a device would (length, volume, pan, pause) and records
// each call, so headless runs behave like windowed ones and tests can see what was asked for.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string what;  // "play", "volume", "pause", "resume", "stop"
        int voice = 0;
        std::string clip;
        float volume = 0, pitch = 1, pan = 0;
        bool loop = false;
    };
    struct Voice {
        std::string clip;
        float volume = 0, pitch = 1, pan = 0;
        bool loop = false, paused = false;
        double length = 0, elapsed = 0;
    };

    const char* Name() const override { return "silent"; }
    int Play(const std::string& clip, float volume, float pitch, float pan, bool loop) override;
    void SetVolume(int voice, float volume, float pan) override;
    void SetPaused(int voice, bool paused) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void Update(float realDelta) override;

    const std::vector<Call>& Calls() const { return calls_; }
    std::vector<Call> CallsOf(const std::string& what) const;
    void ClearCalls() { calls_.clear(); }
    // Live voices (started, not yet finished or stopped).
    const std::map<int, Voice>& Voices() const { return voices_; }
    const Voice* FindVoice(int voice) const;
    // Clips that are not readable WAV files last this long.
    void SetDefaultLength(double seconds) {
        defaultLength_ = seconds;
        lengths_.clear();
    }

private:
    double LengthOf(const std::string& clip);

    std::vector<Call> calls_;
    std::map<int, Voice> voices_;
    std::map<std::string, double> lengths_;
    double defaultLength_ = 1.0;
    int nextVoice_ = 1;
};

}  // namespace engine
