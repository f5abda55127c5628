#pragma once
// A clip event: at `time` seconds into the clip, the message `functionName` goes to the object
// that plays the clip, carrying the event's parameter.
#include <optional>
#include <string>

#include "platform/engine/Component.h"

namespace engine {

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    std::optional<float> floatParameter;
    std::optional<int> intParameter;

    AnimationEvent() = default;
    // The usual event: a time, the message to send and its string (content writes only these).
    AnimationEvent(float at, std::string function, std::string text = {})
        : time(at), functionName(std::move(function)), stringParameter(std::move(text)) {}

    // What the message carries: the int or float parameter when one is set, else the string.
    MessageArg Arg() const {
        if (intParameter) return *intParameter;
        if (floatParameter) return *floatParameter;
        return stringParameter;
    }
};

}  // namespace engine
