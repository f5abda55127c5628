#pragma once
// Sound through SDL2_mixer: every voice is a mixer channel playing a WAV chunk (music too, so the
// playlist volume is a plain channel volume). Pitch other than 1 plays a resampled copy.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    // Nothing (and `error` says why) when no audio device can be opened.
    static std::unique_ptr<MixerAudioBackend> Open(std::string* error = nullptr);
    ~MixerAudioBackend() override;

    const char* Name() const override { return "SDL2_mixer"; }
    int Play(const std::string& clip, float volume, float pitch, float pan, bool loop) override;
    void SetVolume(int voice, float volume, float pan) override;
    void SetPaused(int voice, bool paused) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void Update(float realDelta) override;

private:
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        std::vector<unsigned char> samples;  // owned data of a resampled copy
    };
    MixerAudioBackend(bool ownsSubsystem, int channels);
    Mix_Chunk* ChunkFor(const std::string& clip, float pitch);
    int ChannelOf(int voice) const;
    static void ApplyVolume(int channel, float volume, float pan);

    bool ownsSubsystem_;
    std::vector<int> channelVoice_;  // voice that last took each channel
    std::map<int, int> voiceChannel_;
    std::map<std::string, std::unique_ptr<Chunk>> chunks_;
    std::map<std::string, bool> failed_;  // clips that would not load, reported once
    int nextVoice_ = 1;
    bool canResample_ = false;
    int deviceChannels_ = 2;
};

}  // namespace engine
