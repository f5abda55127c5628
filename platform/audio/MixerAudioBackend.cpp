/*
 * Plays clips through SDL2_mixer by tying this backend's voice ids to mixer channels. Open readies
 * the audio subsystem and the device, and the constructor then reads back the format the device
 * really has. Play gets a chunk from ChunkFor, starts it on a free channel and records the pair in
 * two maps, one from channel to voice and one from voice to channel. Later calls go through
 * ChannelOf, which trusts a voice only while both maps agree. Chunks stay cached until the
 * destructor frees them.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

}  // namespace

// The subsystem is started only when nobody else has done so, and `owns` remembers that, so a
// failed open or the destructor shuts down only what was started here.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error) {
    bool owns = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = SDL_GetError();
            return nullptr;
        }
        owns = true;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        if (owns) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The mixer reports how many channels it really has, and channelVoice_ is sized from that
    // rather than from the number asked for.
    int channels = Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(owns, channels));
}

MixerAudioBackend::MixerAudioBackend(bool ownsSubsystem, int channels)
    : ownsSubsystem_(ownsSubsystem), channelVoice_(static_cast<size_t>(std::max(channels, 0)), 0) {
    int frequency = 0, device = 0;
    Uint16 format = 0;
    // Resampling reads chunks as signed 16-bit samples, so it is enabled only when the open device
    // uses that format. Otherwise canResample_ stays false and every pitch plays as recorded.
    if (Mix_QuerySpec(&frequency, &format, &device)) {
        canResample_ = format == AUDIO_S16SYS;
        deviceChannels_ = std::max(device, 1);
    }
}

// Order matters: channels are halted before their chunks are freed, and chunks are freed before
// the device closes. The sample buffers of resampled copies go with chunks_.clear(), after the
// mixer chunks that point into them.
MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_) Mix_FreeChunk(c->chunk);
    chunks_.clear();
    Mix_CloseAudio();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Pitch is rounded to hundredths to form the cache key, so 1.5 is stored as the clip name plus
// "@150", while 1.004 rounds to 100 and shares the original. A pitch that rounds to zero or less
// also falls back to the original. A failure is kept under the plain clip name, so it blocks every
// pitch of that clip not already cached.
Mix_Chunk* MixerAudioBackend::ChunkFor(const std::string& clip, float pitch) {
    int cents = static_cast<int>(std::lround(pitch * 100.0f));
    if (!canResample_ || cents <= 0) cents = 100;
    std::string key = cents == 100 ? clip : clip + "@" + std::to_string(cents);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second->chunk;
    if (failed_.count(clip)) return nullptr;
    if (cents == 100) {
        Mix_Chunk* chunk = Mix_LoadWAV(clip.c_str());
        if (!chunk) {
            Log::Error("Audio: cannot load " + clip + ": " + Mix_GetError());
            failed_[clip] = true;
            return nullptr;
        }
        auto& slot = chunks_[key];
        slot = std::make_unique<Chunk>();
        slot->chunk = chunk;
        return chunk;
    }
    // Resampled copy of the chunk as loaded (already in the device's 16-bit format).
    Mix_Chunk* base = ChunkFor(clip, 1.0f);
    if (!base) return nullptr;
    const auto* in = reinterpret_cast<const int16_t*>(base->abuf);
    size_t frames = base->alen / sizeof(int16_t) / static_cast<size_t>(deviceChannels_);
    double step = cents / 100.0;
    // Stepping faster through the source gives fewer frames: at pitch 1.5, 3000 frames become
    // 2000, and output frame 1 reads position 1.5, halfway between source frames 1 and 2. The
    // minimum of one frame leaves an empty clip as a single silent frame.
    size_t outFrames = std::max<size_t>(1, static_cast<size_t>(frames / step));
    auto chunk = std::make_unique<Chunk>();
    chunk->samples.resize(outFrames * static_cast<size_t>(deviceChannels_) * sizeof(int16_t));
    auto* out = reinterpret_cast<int16_t*>(chunk->samples.data());
    for (size_t i = 0; i < outFrames; ++i) {
        double at = i * step;
        size_t a = std::min(static_cast<size_t>(at), frames ? frames - 1 : 0);
        size_t b = std::min(a + 1, frames ? frames - 1 : 0);
        double f = at - static_cast<double>(a);
        for (int c = 0; c < deviceChannels_; ++c) {
            double s = frames ? in[a * deviceChannels_ + c] * (1 - f) + in[b * deviceChannels_ + c] * f : 0;
            out[i * deviceChannels_ + c] = static_cast<int16_t>(s);
        }
    }
    // The mixer chunk points at these samples without copying them, so the buffer must live as
    // long as the chunk. Moving the unique_ptr into the cache leaves the buffer where it is.
    chunk->chunk = Mix_QuickLoad_RAW(chunk->samples.data(), static_cast<Uint32>(chunk->samples.size()));
    if (!chunk->chunk) return nullptr;
    Mix_Chunk* result = chunk->chunk;
    chunks_[key] = std::move(chunk);
    return result;
}

// Volume 0.5 becomes 64 of the mixer's 128. Pan 0.5 gives left 128 and right 255, and pan 0 leaves
// both sides at 255.
void MixerAudioBackend::ApplyVolume(int channel, float volume, float pan) {
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Equal at the centre; the far side fades as the sound moves over.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
}

int MixerAudioBackend::Play(const std::string& clip, float volume, float pitch, float pan, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return 0;  // every channel busy
    ApplyVolume(channel, volume, pan);
    int id = nextVoice_++;
    // The channel may still be listed for a voice that finished earlier. Dropping that entry keeps
    // the old id from reaching the new sound; on a channel's first use the id is 0, which no voice
    // has.
    voiceChannel_.erase(channelVoice_[static_cast<size_t>(channel)]);
    channelVoice_[static_cast<size_t>(channel)] = id;
    voiceChannel_[id] = channel;
    return id;
}

int MixerAudioBackend::ChannelOf(int voice) const {
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end() || channelVoice_[static_cast<size_t>(it->second)] != voice) return -1;
    return it->second;
}

void MixerAudioBackend::SetVolume(int voice, float volume, float pan) {
    int channel = ChannelOf(voice);
    if (channel >= 0) ApplyVolume(channel, volume, pan);
}

void MixerAudioBackend::SetPaused(int voice, bool paused) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void MixerAudioBackend::Stop(int voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_HaltChannel(channel);
    voiceChannel_.erase(voice);
}

// The mixer counts a paused channel as playing, which is what the backend interface asks for.
bool MixerAudioBackend::IsPlaying(int voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel);
}

// Forgets voices that ended by themselves or lost their channel, so the map does not grow with
// every sound played. The mixer keeps its own time, so the delta is not needed.
void MixerAudioBackend::Update(float) {
    for (auto it = voiceChannel_.begin(); it != voiceChannel_.end();) {
        if (channelVoice_[static_cast<size_t>(it->second)] != it->first || !Mix_Playing(it->second))
            it = voiceChannel_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
