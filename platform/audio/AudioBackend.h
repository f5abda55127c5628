#pragma once
// What the sound package needs from a device: start a clip on a voice, change or stop it, pause it.
// Voice ids are the backend's own; 0 means "nothing was started".
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    // volume 0..1, pitch > 0 (1 = as recorded), pan -1 (left) .. 1 (right).
    virtual int Play(const std::string& clip, float volume, float pitch, float pan, bool loop) = 0;
    virtual void SetVolume(int voice, float volume, float pan) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void Stop(int voice) = 0;
    // A paused voice still counts as playing; a finished or stopped one does not.
    virtual bool IsPlaying(int voice) const = 0;
    // Once per frame with the real time that passed.
    virtual void Update(float realDelta) {}
};

}  // namespace engine
